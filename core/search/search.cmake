target_sources(ixocore PRIVATE
  search/searchsettings.h search/searchsettings.cpp
  search/textbuffer.h
  search/linebuffer.h search/linebuffer.cpp
  search/searchengine.h
  search/searchprogress.h
  search/literalsearch.h search/literalsearch.cpp
  search/regexsearch.h search/regexsearch.cpp
  search/findreplace.h search/findreplace.cpp
  search/searchcommands.h search/searchcommands.cpp
)
