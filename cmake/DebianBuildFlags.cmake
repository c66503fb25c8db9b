# Debian's own compiler and linker flags, as dpkg-buildflags gives them to every package,
# with all of its hardening on (stack protector, _FORTIFY_SOURCE, format checks, full
# RELRO with immediate binding). The linux preset asks for them, as its program is the one
# the Debian package carries. The flags apply to every target defined after this point.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(DEBIAN_${kind} UNIX_COMMAND "${flags}")
endforeach()
add_compile_options(${DEBIAN_CPPFLAGS} ${DEBIAN_CXXFLAGS})
add_link_options(${DEBIAN_LDFLAGS})
