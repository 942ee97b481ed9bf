# Bring the desktop's MIME database and its application (desktop entry) database in line
# with the files they are made from, when the tools are there. A database of which no source
# file is left is removed: it is derived data, and an uninstall should leave no trace of it.

function(ixoed_update_mime_database mime_dir)
  file(GLOB packages "${mime_dir}/packages/*.xml")
  if(packages)
    find_program(IXOED_UPDATE_MIME update-mime-database)
    if(IXOED_UPDATE_MIME)
      execute_process(COMMAND ${IXOED_UPDATE_MIME} "${mime_dir}" OUTPUT_QUIET ERROR_QUIET)
    endif()
  elseif(EXISTS "${mime_dir}/mime.cache")
    file(GLOB generated LIST_DIRECTORIES true "${mime_dir}/*")
    list(REMOVE_ITEM generated "${mime_dir}/packages")
    file(REMOVE_RECURSE ${generated})
  endif()
endfunction()

function(ixoed_update_application_database applications_dir)
  file(GLOB entries "${applications_dir}/*.desktop")
  if(entries)
    find_program(IXOED_UPDATE_DESKTOP update-desktop-database)
    if(IXOED_UPDATE_DESKTOP)
      execute_process(COMMAND ${IXOED_UPDATE_DESKTOP} "${applications_dir}"
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
  else()
    file(REMOVE "${applications_dir}/mimeinfo.cache")
  endif()
endfunction()

# An icon theme folder keeps a cache only where the system made one (/usr/share's hicolor);
# where it has one, it must list the icons installed or removed since.
function(ixoed_update_icon_cache theme_dir)
  if(EXISTS "${theme_dir}/icon-theme.cache")
    find_program(IXOED_UPDATE_ICON_CACHE gtk-update-icon-cache)
    if(IXOED_UPDATE_ICON_CACHE)
      execute_process(COMMAND ${IXOED_UPDATE_ICON_CACHE} --quiet --force "${theme_dir}"
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
endfunction()
