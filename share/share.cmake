# The documents the editor ships, where an installed editor finds them (beside its
# program: <prefix>/share/ixoed), and its place on the desktop.
foreach(doc helpfile.rtf aboutfile.rtf empty-page.htm)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${doc})
    install(FILES ${doc} DESTINATION ${CMAKE_INSTALL_DATADIR}/ixoed)
  endif()
endforeach()
install(FILES ixoed.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ixoed-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ixoed.xml)
# A direct install refreshes the desktop's MIME database; a staged one (DESTDIR) leaves that
# to the package's own triggers.
install(CODE "
  if(NOT DEFINED ENV{DESTDIR})
    find_program(IXOED_UPDATE_MIME update-mime-database)
    if(IXOED_UPDATE_MIME)
      execute_process(COMMAND \${IXOED_UPDATE_MIME} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\"
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()")
