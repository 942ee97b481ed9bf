# Hardened programs. On Debian (and its derivatives) every target takes the distribution's own
# hardening flags from dpkg-buildflags, as its packages are built: PIE, -fstack-protector-strong,
# _FORTIFY_SOURCE=2, full RELRO and BIND_NOW, and -fstack-clash-protection and CET
# (-fcf-protection) where the compiler has them.
# The optimisation and debug flags stay the build type's, and the build's paths are left as
# they are (dpkg's file-prefix maps would keep ccache from serving one checkout's objects to
# another). The Windows programs get mingw-w64's equivalents: ASLR with high-entropy
# addresses, DEP, and the stack protector, which links with the static libssp.
option(IXOED_HARDENING "Build with the distribution's hardening flags (off: to measure their cost)" ON)
if(NOT IXOED_HARDENING)
  return()
endif()
if(WIN32)
  add_link_options(LINKER:--dynamicbase LINKER:--nxcompat LINKER:--high-entropy-va)
  add_compile_options(-fstack-protector-strong)
  add_link_options(-fstack-protector-strong)
  return()
endif()
find_program(IXOED_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT IXOED_DPKG_BUILDFLAGS)
  return()
endif()
foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
            ${IXOED_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-O|^-g$")
  set(dpkg_${kind} ${flags})
endforeach()
# _FORTIFY_SOURCE needs an optimising build (a Debug one would warn on every file).
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(${dpkg_CPPFLAGS})
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:C>:${dpkg_CFLAGS}>"
                    "$<$<COMPILE_LANGUAGE:CXX>:${dpkg_CXXFLAGS}>")
add_link_options(${dpkg_LDFLAGS})
# Newer dpkg versions add these two; Debian 12's does not yet.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "IXOED_HAS${flag}" has)
  check_cxx_compiler_flag(${flag} ${has})
  if(${has} AND NOT flag IN_LIST dpkg_CXXFLAGS)
    add_compile_options(${flag})
    list(APPEND dpkg_CXXFLAGS ${flag})
  endif()
endforeach()
message(STATUS "Hardening flags from dpkg-buildflags: ${dpkg_CPPFLAGS} ${dpkg_CXXFLAGS} ${dpkg_LDFLAGS}")
