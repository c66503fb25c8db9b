# Read by CPack once per generator.

# Both the zip writer and makensis take file names in the locale's character set; the
# Japanese file name needs UTF-8 (under the C locale the zip fails and makensis crashes).
set(ENV{LC_ALL} C.UTF-8)

if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_INSTALLER_FILE_NAME})
endif()
