# The main window's document and settings commands.
target_sources(ixoedui PRIVATE
  tovicode_document.cpp
  tovicode_settings.cpp
)
target_sources(ixoedui PRIVATE startup.h startup.cpp)
