# Only platform/, splice/ and cmdrunner/ include a system's own headers: the rest of the
# program calls the platform layer. (tests/ and bench/ are left out: they drive POSIX limits
# and processes on purpose.) Run as: cmake -DSOURCE_DIR=<root> -P system_headers.cmake
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
set(pattern "#[ \t]*include[ \t]*<(unistd|fcntl|spawn|dirent|pwd|grp|signal|termios|dlfcn|poll|windows|winbase|winnt|shellapi|shlobj|io|direct|process|unicode/[a-z]+)\\.h>|#[ \t]*include[ \t]*<(sys|arpa|netinet)/|#[ \t]*include[ \t]*<csignal>")
set(found "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(platform|splice|cmdrunner|tests|bench|build[^/]*)/")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "${pattern}")
  foreach(line IN LISTS lines)
    string(APPEND found "  ${source}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "System headers outside the platform layer:\n${found}")
endif()
