# The shell start and wait of a run (ShellExecuteEx, GetExitCodeProcess): POSIX only.
target_sources(ixocore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/shellrun.h ${CMAKE_CURRENT_LIST_DIR}/shellrun.cpp
)
