target_sources(ixocore PRIVATE
  tools/bracketscheck.cpp
  tools/crossreference.cpp
  tools/linesfilter.cpp
  tools/programlines.cpp
)
if(TARGET ixoedui)
  target_sources(ixoedui PRIVATE
    tools/linesContaining.cpp
    tools/BracketsRefForm.cpp
    tools/CrossRefForm.cpp
    tools/toolcommands.cpp
  )
endif()
