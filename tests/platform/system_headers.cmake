# Only platform/, splice/ and cmdrunner/ include a system's own headers: the rest of the
# program calls the platform layer. (tests/ and bench/ are left out: they drive POSIX limits
# and processes on purpose.) Run as: cmake -DSOURCE_DIR=<root> -P system_headers.cmake
# Folder by folder, so that build folders (a wine prefix among them) are never walked.
file(GLOB tops RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(sources "")
foreach(top IN LISTS tops)
  if(top MATCHES "^(platform|splice|cmdrunner|tests|bench|build.*|\\..*)$" OR NOT IS_DIRECTORY ${SOURCE_DIR}/${top})
    continue()
  endif()
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${top}/*.cpp ${SOURCE_DIR}/${top}/*.h)
  list(APPEND sources ${found})
endforeach()
set(pattern "#[ \t]*include[ \t]*<(unistd|fcntl|spawn|dirent|pwd|grp|signal|termios|dlfcn|poll|windows|winbase|winnt|shellapi|shlobj|io|direct|process|unicode/[a-z]+)\\.h>|#[ \t]*include[ \t]*<(sys|arpa|netinet)/|#[ \t]*include[ \t]*<csignal>")
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "${pattern}")
  foreach(line IN LISTS lines)
    string(APPEND found "  ${source}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "System headers outside the platform layer:\n${found}")
endif()
