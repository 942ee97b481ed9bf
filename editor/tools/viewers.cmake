# Headers beside their sources: AUTOMOC finds the Q_OBJECT classes through them.
target_sources(ixoedui PRIVATE
  tools/richtextview.h tools/richtextview.cpp
  tools/helpFormrtf.h tools/helpFormrtf.cpp
  tools/Aboutrtf.h tools/Aboutrtf.cpp
  tools/viewercommands.h tools/viewercommands.cpp
)
