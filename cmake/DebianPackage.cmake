# The Debian package, made by CPack's DEB generator from the same install rules as
# `cmake --install` (scripts/package runs it): ixoed_<version>-1_amd64.deb, installed under
# /usr. Its Depends come from the programs' libraries (dpkg-shlibdeps). The desktop, MIME and
# icon caches are refreshed by the triggers of the packages that own them, so the package has
# no maintainer scripts of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ixoed)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "ixoed developers <developers@ixoed.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for IXO programs that run in the browser")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Run opens the page with xdg-open and shows the batch in a terminal; the pane asks for Courier
# New, which Liberation Mono stands in for with the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, xterm | x-terminal-emulator, fonts-liberation")
# The long description, below the summary line that CPack puts first (it indents each line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"ixoed is a small desktop editor for IXO, a teaching language whose programs
run in a web page in the browser. A student opens a *.ixo file, edits it in a
syntax-coloured pane, presses Run, and the browser shows the IXO run page with
the program in it. Find and replace, three tool windows (lines containing,
brackets check, cross-reference) and two help viewers complete it.

The package also holds splice, the console tool that builds the run page, and
ixocmd, which runs the editor's batch file.")

# The copyright file and the package's changelog, where Debian keeps them. A new version
# needs its changelog entry first.
file(STRINGS ${PROJECT_SOURCE_DIR}/share/debian/changelog top LIMIT_COUNT 1)
if(NOT top MATCHES "^ixoed \\(${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}\\) ")
  message(FATAL_ERROR "share/debian/changelog has no entry for ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE} at its top")
endif()
set(doc ${CMAKE_INSTALL_DATADIR}/doc/ixoed)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/share/debian/changelog changelog.Debian
  COMMAND gzip -9nf changelog.Debian
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/debian
  DEPENDS ${PROJECT_SOURCE_DIR}/share/debian/changelog VERBATIM)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/debian)
add_custom_target(ixoed_package_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
install(FILES ${PROJECT_SOURCE_DIR}/share/debian/copyright
              ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
        DESTINATION ${doc})

include(CPack)
