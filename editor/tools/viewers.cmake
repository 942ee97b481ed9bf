target_sources(ixoedui PRIVATE
  tools/richtextview.cpp
  tools/helpFormrtf.cpp
  tools/Aboutrtf.cpp
  tools/viewercommands.cpp
)
