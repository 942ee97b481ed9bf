# The documents the editor ships, where an installed editor finds them (beside its
# program: <prefix>/share/ixoed), and its place on the desktop.
foreach(doc helpfile.rtf aboutfile.rtf empty-page.htm)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${doc})
    install(FILES ${doc} DESTINATION ${CMAKE_INSTALL_DATADIR}/ixoed)
  endif()
endforeach()
install(FILES ixoed.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ixoed-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ixoed.xml)
# A direct install refreshes the desktop's MIME and application databases, so a file manager
# offers ixoed for *.ixo files; a staged one (DESTDIR) leaves that to the package's own
# triggers.
install(CODE "
  if(NOT DEFINED ENV{DESTDIR})
    set(IXOED_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    include(\"${CMAKE_CURRENT_SOURCE_DIR}/desktop-databases.cmake\")
    ixoed_update_mime_database(\"\${IXOED_DATA_DIR}/mime\")
    ixoed_update_application_database(\"\${IXOED_DATA_DIR}/applications\")
  endif()")

# cmake --build build --target uninstall: removes what the last install listed in
# install_manifest.txt and updates the two databases.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/uninstall.cmake
  COMMENT "Removing the installed files" VERBATIM)
