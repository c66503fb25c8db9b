# The program on Windows. Included once by the top-level CMakeLists.txt, which chose
# this backend: first its build options, then, once the program's parts exist, the
# executable, its packages and its tests.
macro(pauzaro_build_options)
  enable_language(RC)
  # A release executable is made small (a program that waits all day gains nothing from
  # -O3's larger code), carries only the code it uses, and no symbols or debug sections.
  add_compile_options("$<$<CONFIG:Release>:-Os;-ffunction-sections>")
  add_link_options("$<$<CONFIG:Release>:-s;-Wl,--gc-sections>")
endmacro()

macro(pauzaro_program_targets)
  add_executable(pauzaro WIN32 res/app.rc)
  target_link_libraries(pauzaro PRIVATE pauzaro_program classlib)
  # The map file tells what each part of the executable comes from.
  target_link_options(pauzaro PRIVATE -static -municode -Wl,-Map=${CMAKE_BINARY_DIR}/pauzaro.map)
  target_link_libraries(pauzaro PRIVATE shell32 comctl32 gdi32 user32)
  include(cmake/VersionResource.cmake)
  include(cmake/Packaging.cmake)
  include(CTest)
  if(BUILD_TESTING)
    add_subdirectory(tests/e2e)
    add_subdirectory(tests/package)
    add_subdirectory(tests/contract)
  endif()
  if(PAUZARO_BENCH)
    add_subdirectory(bench)
  endif()
endmacro()
