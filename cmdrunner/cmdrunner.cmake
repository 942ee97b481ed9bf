# ixocmd: runs the editor's batch file as the Windows command interpreter would.
add_library(ixocmdlib STATIC cmdline.h cmdline.cpp)
target_include_directories(ixocmdlib PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(ixocmd main.cpp)
target_link_libraries(ixocmd PRIVATE ixocmdlib)
install(TARGETS ixocmd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
