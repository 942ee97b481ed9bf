# The page splice tool: its logic in a library the tests reach, and a thin main.
add_library(splicelib STATIC
  cmdline.cpp
  iofailure.cpp
  linereader.cpp
  outputfile.cpp
  splice.cpp
)
target_include_directories(splicelib PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(splicelib PRIVATE -Wall -Wextra)

add_executable(splice main.cpp)
target_link_libraries(splice PRIVATE splicelib)
target_compile_options(splice PRIVATE -Wall -Wextra)

install(TARGETS splice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
