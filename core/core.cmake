# The editor's own Qt-free units: keys of the pane, document and settings texts, paths.
target_sources(ixocore PRIVATE
  editkeys.cpp
  pathparts.cpp
  documenttexts.cpp
  settingsfile.cpp
  userfolder.cpp
  filename.cpp
)
