target_sources(ixocore PRIVATE
  rtf/rtfreader.cpp
)
