target_sources(ixoedui PRIVATE
  dlgSearchText.h dlgSearchText.cpp
  dlgReplaceText.h dlgReplaceText.cpp
  searchdialogdriver.h searchdialogdriver.cpp
  searchui.h searchui.cpp
  searchstate.h
)
target_sources(ixoedui PRIVATE panetextbuffer.h panetextbuffer.cpp)
