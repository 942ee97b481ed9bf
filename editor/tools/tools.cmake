# The tool windows: Qt-free logic in ixocore, the forms in ixoedui.
target_sources(ixocore PRIVATE
  tools/bracketscheck.h tools/bracketscheck.cpp
  tools/crossreference.h tools/crossreference.cpp
  tools/linesfilter.h tools/linesfilter.cpp
  tools/programlines.h tools/programlines.cpp
)
# Headers beside their sources: AUTOMOC finds the Q_OBJECT classes through them.
target_sources(ixoedui PRIVATE
  tools/toolwindow.h
  tools/linesContaining.h tools/linesContaining.cpp
  tools/BracketsRefForm.h tools/BracketsRefForm.cpp
  tools/CrossRefForm.h tools/CrossRefForm.cpp
  tools/toolcommands.h tools/toolcommands.cpp
)
