# Release packages, made by `cmake --build --preset win64 --target package` (and win32):
#   pauzaro-<version>-win64.zip / -win32.zip       unzip and run
#   pauzaro-<version>-setup-x64.exe / -x86.exe     per-user installer (NSIS, packaging/NSIS.template.in)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(PAUZARO_ZIP_ARCH win64)
  set(CPACK_PAUZARO_INSTALLER_ARCH x64)
else()
  set(PAUZARO_ZIP_ARCH win32)
  set(CPACK_PAUZARO_INSTALLER_ARCH x86)
endif()

# What goes beside the executable. Both texts get Windows line ends; the Japanese one is
# UTF-8 with a byte-order mark, which Notepad reads on every Windows version.
set(PAUZARO_PACKAGE_TEXTS ${CMAKE_BINARY_DIR}/generated/package)
configure_file(${CMAKE_SOURCE_DIR}/packaging/readme-ja.txt.in "${PAUZARO_PACKAGE_TEXTS}/お読みください.txt"
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${PAUZARO_PACKAGE_TEXTS}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

install(TARGETS pauzaro RUNTIME DESTINATION .)
install(FILES "${PAUZARO_PACKAGE_TEXTS}/お読みください.txt" ${PAUZARO_PACKAGE_TEXTS}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME pauzaro)
set(CPACK_PACKAGE_VENDOR "パウザロ contributors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME pauzaro-${PROJECT_VERSION}-${PAUZARO_ZIP_ARCH})
set(CPACK_INSTALLER_FILE_NAME pauzaro-${PROJECT_VERSION}-setup-${CPACK_PAUZARO_INSTALLER_ARCH})
set(CPACK_PAUZARO_ICON ${CMAKE_SOURCE_DIR}/res/app.ico)
# Per generator: the installer's file name (packaging/CPackOptions.cmake) and our own NSIS script.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/CPackOptions.cmake)
set(CPACK_MODULE_PATH ${CMAKE_SOURCE_DIR}/packaging)
include(CPack)
