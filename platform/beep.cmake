# The beep needs the application object, so it lives in the window layer.
if(TARGET ixoedui)
  target_sources(ixoedui PRIVATE beep.h beep.cpp)
endif()
