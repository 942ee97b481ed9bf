# What a file name stands for, without following links (the run's check of its own files).
target_sources(ixocore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filestatus.h ${CMAKE_CURRENT_LIST_DIR}/filestatus-posix.cpp
)
