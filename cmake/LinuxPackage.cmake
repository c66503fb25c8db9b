# What the Debian package of the native program installs, and the package itself
# (cd build/linux && cpack -G DEB). The program starts at log-in through an XDG autostart
# entry, which every desktop that follows the XDG rules runs and lets each user switch off.
include(GNUInstallDirs)
install(TARGETS pauzaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/res/pauzaro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/res/pauzaro.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${CMAKE_SOURCE_DIR}/res/pauzaro-autostart.desktop DESTINATION /etc/xdg/autostart
        RENAME pauzaro.desktop)

set(CPACK_PACKAGE_NAME pauzaro)
set(CPACK_PACKAGE_VENDOR "Pauzaro")
set(CPACK_PACKAGE_CONTACT "Pauzaro developers <pauzaro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Break reminder in the notification area")
set(CPACK_PACKAGE_DESCRIPTION "Counts down a break interval from the notification area, shows a break window and plays a sound chosen by the time of day.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: Qt's X11 platform plugin, GStreamer's playbin,
# decoders and sound output, and fonts for the Japanese texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-pulseaudio | gstreamer1.0-alsa, fonts-ipafont-gothic | fonts-noto-cjk, fonts-ipafont-mincho | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The autostart entry is a configuration file: an administrator's change to it survives upgrades.
file(WRITE ${CMAKE_BINARY_DIR}/debian/conffiles "/etc/xdg/autostart/pauzaro.desktop\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/conffiles)
include(CPack)
