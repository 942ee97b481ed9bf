# Message boxes and file dialogs (the common dialogs of a Windows build).
if(TARGET ixoedui)
  target_sources(ixoedui PRIVATE
    messagebox.h messagebox.cpp
    filedialog.h filedialog.cpp
  )
endif()
