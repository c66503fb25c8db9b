# Writes a header holding each input file's text as a zero-terminated array, and
# kLayouts[] listing them in the order given.
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(body "")
set(list "")
set(index 0)
foreach(input IN LISTS INPUTS)
  file(READ ${input} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," hex "${hex}")
  string(APPEND body "const char kText${index}[] = {${hex}0};\n")
  string(APPEND list "kText${index}, ")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT} "// Generated at build time.\n#pragma once\n${body}const char* const kLayouts[] = {${list}};\n")
