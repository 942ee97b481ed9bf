target_sources(ixocore PRIVATE
  run/runbatch.h run/runbatch.cpp
)
