# Writes a C++ source holding each form layout's bytes, found by the form's name
# (the file name without its extension).
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(body "")
set(table "")
set(index 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(name ${input} NAME_WE)
  # Indentation only helps the reader: the embedded copy goes without it (a fifth of the
  # bytes), keeping every line so that a line number in an error still points into the file.
  file(READ ${input} text)
  string(REGEX REPLACE "(^|\n)[ \t]+" "\\1" text "${text}")
  file(WRITE ${OUTPUT}.part "${text}")
  file(READ ${OUTPUT}.part hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," hex "${hex}")
  string(APPEND body "const char layout${index}[] = {${hex}};\n")
  string(APPEND table "    {\"${name}\", std::string_view(layout${index}, sizeof layout${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(REMOVE ${OUTPUT}.part)
file(WRITE ${OUTPUT} "// Generated from forms/ at build time.
#include <classlib/Layout.h>
#include <classlib/SysUtils.h>

#include <map>
#include <string>

namespace {
${body}}

std::string_view cl::FindLayoutResource(const std::string& formName) {
    static const std::map<std::string, std::string_view> layouts = {
${table}    };
    auto found = layouts.find(formName);
    if (found == layouts.end()) throw cl::EComponentError(\"no layout for \" + formName);
    return found->second;
}
")
