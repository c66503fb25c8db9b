# The native Linux program. Included once by the top-level CMakeLists.txt, which chose
# this backend: first its build options, then, once the program's parts exist, the
# executable, its package and its tests.
macro(pauzaro_build_options)
endmacro()

macro(pauzaro_program_targets)
  add_executable(pauzaro classlib/qt/Entry.cpp res/pauzaro.qrc)
  set_target_properties(pauzaro PROPERTIES AUTORCC ON)
  target_link_libraries(pauzaro PRIVATE pauzaro_program classlib)
  include(cmake/LinuxPackage.cmake)
  include(CTest)
  if(BUILD_TESTING)
    add_subdirectory(tests/qt)
    add_subdirectory(tests/contract)
    add_subdirectory(tests/e2e-native)
    add_subdirectory(tests/package)
  endif()
  # The Linux build always knows the native reference program, which it builds only when asked.
  add_subdirectory(bench)
endmacro()
