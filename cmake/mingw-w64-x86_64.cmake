# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread flavour, which
# std::thread and Qt need). Used by scripts/build-windows and the Windows SDK script.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(IXOED_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${IXOED_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${IXOED_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${IXOED_MINGW_PREFIX}-windres)

# The SDK that scripts/windows-sdk builds (PCRE2, Qt, QScintilla for Windows).
if(NOT IXOED_WINDOWS_SDK)
  if(DEFINED ENV{IXOED_WINDOWS_SDK})
    set(IXOED_WINDOWS_SDK "$ENV{IXOED_WINDOWS_SDK}")
  else()
    set(IXOED_WINDOWS_SDK "$ENV{HOME}/.cache/ixoed/windows-sdk")
  endif()
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES IXOED_WINDOWS_SDK)

# Libraries and headers come from the mingw sysroot and from our own SDK folder only, never
# from the host (a host library found through pkg-config would not link).
set(CMAKE_FIND_ROOT_PATH /usr/${IXOED_MINGW_PREFIX} ${IXOED_WINDOWS_SDK})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${IXOED_WINDOWS_SDK}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Tests built for Windows run under wine.
find_program(IXOED_WINE NAMES wine wine64)
if(IXOED_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${IXOED_WINE})
endif()
