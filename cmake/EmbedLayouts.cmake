# Writes a C++ source holding each form layout's text, found by the form's name (the
# file name without its extension). The layouts repeat many lines (a font's three lines
# for each control of the sound schedule dialog), so each distinct line is held once and
# a layout is the list of its lines' numbers: less than half the bytes.
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(distinct "")   # each distinct line, as hex pairs each followed by a space
set(layouts "")
set(table "")
foreach(input IN LISTS INPUTS)
  get_filename_component(name ${input} NAME_WE)
  # Indentation only helps the reader: the embedded copy goes without it, keeping every
  # line so that a line number in an error still points into the file.
  file(READ ${input} text)
  string(REGEX REPLACE "(^|\n)[ \t]+" "\\1" text "${text}")
  file(WRITE ${OUTPUT}.part "${text}")
  file(READ ${OUTPUT}.part hex HEX)
  # Hex keeps the text's semicolons and brackets out of CMake's lists; a line keeps its
  # newline (0a), and a last line without one is a line of its own.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1 " hex "${hex}")
  string(REPLACE "0a " "0a ;" lines "${hex}")
  set(numbers "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    list(FIND distinct "${line}" number)
    if(number EQUAL -1)
      list(LENGTH distinct number)
      list(APPEND distinct "${line}")
    endif()
    string(APPEND numbers "${number},")
  endforeach()
  string(APPEND layouts "const std::uint16_t ${name}Lines[] = {${numbers}};\n")
  string(APPEND table "    {\"${name}\", ${name}Lines, std::size(${name}Lines)},\n")
endforeach()
file(REMOVE ${OUTPUT}.part)

set(text "")
set(starts "")
set(start 0)
foreach(line IN LISTS distinct)
  string(APPEND starts "${start},")
  string(LENGTH "${line}" length)
  math(EXPR start "${start} + ${length} / 3")
  string(REGEX REPLACE "([0-9a-f][0-9a-f]) " "\\\\x\\1" line "${line}")
  string(APPEND text "    \"${line}\"\n")
endforeach()
string(APPEND starts "${start}")

file(WRITE ${OUTPUT} "// Generated from forms/ at build time by cmake/EmbedLayouts.cmake.
#include <classlib/Layout.h>
#include <classlib/SysUtils.h>

#include <cstdint>
#include <iterator>
#include <string>

namespace {
// Every distinct line of the layouts, each with its newline.
const char kText[] =
${text};
// Where each line begins in kText, and where the last one ends.
const std::uint16_t kLineStarts[] = {${starts}};

${layouts}
struct EmbeddedLayout {
    const char* formName;
    const std::uint16_t* lines;
    std::size_t lineCount;
};
const EmbeddedLayout kLayouts[] = {
${table}};
}  // namespace

std::string cl::FindLayoutResource(const std::string& formName) {
    for (const EmbeddedLayout& layout : kLayouts) {
        if (formName != layout.formName) continue;
        std::string text;
        for (std::size_t i = 0; i < layout.lineCount; ++i) {
            const std::uint16_t line = layout.lines[i];
            text.append(kText + kLineStarts[line], kLineStarts[line + 1] - kLineStarts[line]);
        }
        return text;
    }
    throw cl::EComponentError(\"no layout for \" + formName);
}
")
