target_sources(ixoedui PRIVATE
  dlgSearchText.h dlgSearchText.cpp
  dlgReplaceText.h dlgReplaceText.cpp
  searchdialogdriver.h searchdialogdriver.cpp
  searchui.h searchui.cpp
)
