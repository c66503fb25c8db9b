# What the Debian package of the native program installs, and the package itself
# (cd build/linux && cpack -G DEB). The program starts at log-in through an XDG autostart
# entry, which every desktop that follows the XDG rules runs and lets each user switch off.
include(GNUInstallDirs)

# Where the project is found and who answers for the package. The names lie under the
# reserved .example domain until the project has a home of its own; the AppStream id is
# that domain reversed.
set(PAUZARO_HOMEPAGE "https://pauzaro.example/")
set(PAUZARO_APPSTREAM_ID example.pauzaro.pauzaro)

# The Debian changelog names the package's version, its date and its maintainer; its
# newest entry must be the project's version.
set(PAUZARO_CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PAUZARO_CHANGELOG} ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${PAUZARO_CHANGELOG} changelog)
if(NOT changelog MATCHES "^pauzaro \\(([^)]+)\\)")
  message(FATAL_ERROR "${PAUZARO_CHANGELOG} does not start with an entry for pauzaro")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest entry of ${PAUZARO_CHANGELOG} is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
string(REGEX MATCH "\n -- ([^\n]+>)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+)" trailer "${changelog}")
if(NOT trailer)
  message(FATAL_ERROR "The newest entry of ${PAUZARO_CHANGELOG} has no maintainer line")
endif()
set(PAUZARO_MAINTAINER "${CMAKE_MATCH_1}")
set(day "${CMAKE_MATCH_2}")
set(month_name "${CMAKE_MATCH_3}")
set(year "${CMAKE_MATCH_4}")
set(PAUZARO_RELEASE_DATE "${day} ${month_name} ${year}")
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND month_names "${month_name}" month)
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" month "${month}")
string(REGEX REPLACE "^([0-9])$" "0\\1" day "${day}")
set(PAUZARO_RELEASE_ISO_DATE "${year}-${month}-${day}")

# The machine-readable copyright file carries LICENSE: its copyright line, and its text
# from "Permission" on, indented, with " ." for an empty line.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE license_lines ENCODING UTF-8)
set(PAUZARO_LICENSE_TEXT "")
foreach(line IN LISTS license_lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(PAUZARO_COPYRIGHT "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Permission" OR NOT PAUZARO_LICENSE_TEXT STREQUAL "")
    if(line STREQUAL "")
      string(APPEND PAUZARO_LICENSE_TEXT " .\n")
    else()
      string(APPEND PAUZARO_LICENSE_TEXT " ${line}\n")
    endif()
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" PAUZARO_LICENSE_TEXT "${PAUZARO_LICENSE_TEXT}")

set(package_files ${CMAKE_BINARY_DIR}/debian)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/copyright.in ${package_files}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/man/pauzaro.1.in ${package_files}/man/pauzaro.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/man/pauzaro.ja.1.in ${package_files}/man/ja/pauzaro.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/res/pauzaro.metainfo.xml.in
               ${package_files}/${PAUZARO_APPSTREAM_ID}.metainfo.xml @ONLY)

# Debian compresses the changelog and the manual pages with gzip -9n: no name, no time
# stamp, so the same text always gives the same bytes.
find_program(GZIP gzip REQUIRED)
function(pauzaro_gzip input output)
  execute_process(COMMAND ${GZIP} -9nc ${input} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
pauzaro_gzip(${PAUZARO_CHANGELOG} ${package_files}/changelog.gz)
pauzaro_gzip(${package_files}/man/pauzaro.1 ${package_files}/man/pauzaro.1.gz)
pauzaro_gzip(${package_files}/man/ja/pauzaro.1 ${package_files}/man/ja/pauzaro.1.gz)

install(TARGETS pauzaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Installed without its symbols, its debug sections and the compiler's notes, as
# Debian's dh_strip leaves a program (the build keeps them for debugging).
find_program(STRIP strip REQUIRED)
install(CODE "execute_process(COMMAND ${STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pauzaro\"
                              COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${CMAKE_SOURCE_DIR}/res/pauzaro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/res/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "pauzaro.png" PATTERN "pauzaro.svg")
install(FILES ${package_files}/${PAUZARO_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${package_files}/man/pauzaro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${package_files}/man/ja/pauzaro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
install(FILES ${package_files}/copyright ${package_files}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME pauzaro)
install(FILES ${CMAKE_SOURCE_DIR}/res/pauzaro-autostart.desktop DESTINATION /etc/xdg/autostart
        RENAME pauzaro.desktop)

set(CPACK_PACKAGE_NAME pauzaro)
set(CPACK_PACKAGE_VENDOR "パウザロ contributors")
set(CPACK_PACKAGE_CONTACT "${PAUZARO_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PAUZARO_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "break reminder in the notification area")
set(CPACK_PACKAGE_DESCRIPTION [[
A small break reminder with a Japanese user interface. It sits in the
notification area and counts down a break interval (60 minutes unless set
otherwise). When a break is due it shows a yellow window with the number of
breaks so far and plays a sound chosen by the time of day; then it waits for
the window's button, or hides the window by itself after a recheck delay and
counts down again. A menu on its icon sets the interval, the mode and the
sounds.

The package starts it at log-in through /etc/xdg/autostart; each user can
switch that off in the desktop's autostart settings. Settings are kept in
~/.config/pauzaro/pauzaro.cnf.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A package's files are owned by root, its folders 0755 and its control files 0644,
# whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# Loaded at run time rather than linked: Qt's X11 platform plugin, GStreamer's playbin,
# decoders and sound output, and fonts for the Japanese texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-pulseaudio | gstreamer1.0-alsa, fonts-ipafont-gothic | fonts-noto-cjk, fonts-ipafont-mincho | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The autostart entry is a configuration file: an administrator's change to it survives
# upgrades, and purging the package removes it.
file(WRITE ${package_files}/conffiles "/etc/xdg/autostart/pauzaro.desktop\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${package_files}/conffiles)
include(CPack)
