# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread flavour, which
# std::thread and Qt need). Used by scripts/build-windows and the Windows SDK script.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(IXOED_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${IXOED_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${IXOED_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${IXOED_MINGW_PREFIX}-windres)

# Libraries and headers come from the mingw sysroot and from our own SDK folder only, never
# from the host (a host library found through pkg-config would not link).
set(CMAKE_FIND_ROOT_PATH /usr/${IXOED_MINGW_PREFIX} ${IXOED_WINDOWS_SDK})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "")
set(ENV{PKG_CONFIG_PATH} "")

# Tests built for Windows run under wine.
find_program(IXOED_WINE NAMES wine wine64)
if(IXOED_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${IXOED_WINE})
endif()
