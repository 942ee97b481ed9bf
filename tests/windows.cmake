# The Windows build's unit tests of the core, run under wine when cross-built. GoogleTest is
# built from its source as Debian's libgtest-dev ships it, nothing downloaded; each test
# program is one CTest test (discovering the cases would start wine once more per program).
set(IXOED_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source folder")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${IXOED_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

function(ixoed_windows_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ixocore gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${IXOED_WINDOWS_TEST_ENV}" FIXTURES_REQUIRED wineprefix TIMEOUT 300)
endfunction()

set(dir ${CMAKE_CURRENT_LIST_DIR})
ixoed_windows_test(core_test
  ${dir}/core/codepage_test.cpp ${dir}/core/textlines_test.cpp
  ${dir}/core/startrequest_test.cpp)
ixoed_windows_test(platform_test ${dir}/platform/platform_test.cpp ${dir}/platform/filename_test.cpp)
ixoed_windows_test(search_test
  ${dir}/search/engines_test.cpp ${dir}/search/findreplace_test.cpp ${dir}/search/commands_test.cpp)
ixoed_windows_test(rtf_test ${dir}/rtf/rtfreader_test.cpp)
target_compile_definitions(rtf_test PRIVATE RTF_FIXTURES="${dir}/rtf/fixtures")
ixoed_windows_test(tools_test
  ${dir}/core/tools/bracketscheck_test.cpp ${dir}/core/tools/crossreference_test.cpp
  ${dir}/core/tools/linesfilter_test.cpp)
ixoed_windows_test(editor_core_test
  ${dir}/editor/documenttexts_test.cpp ${dir}/editor/editkeys_test.cpp)
# Left out, POSIX by nature: safesave_test (file-size limits, modes, owners, forked writers),
# programfile_test and settingsfile_test (permission bits, the effective user, paths as
# std::string from std::filesystem; platform_test covers the Windows files and replace),
# run_test (ixocmd and posix_spawn; platform_test covers the Windows start and PATHEXT), the
# splice GoogleTest table (splice_windows covers splice.exe).

# The editor's journey under wine, from the archive that scripts/build-windows makes after the
# build; its screenshots stay in journey/ for a person to look at.
if(TARGET ixoed)
  add_test(NAME windows_journey
           COMMAND bash ${dir}/windows/journey_test.sh ${CMAKE_BINARY_DIR}/ixoed-windows.zip
                   ${PROJECT_SOURCE_DIR}/scripts/windows-sdk ${CMAKE_BINARY_DIR}/journey)
  set_tests_properties(windows_journey PROPERTIES TIMEOUT 900)
  # The installer that scripts/build-windows makes from the same folder as the archive.
  add_test(NAME windows_installer
           COMMAND bash ${dir}/windows/installer_test.sh
                   ${CMAKE_BINARY_DIR}/ixoed-${PROJECT_VERSION}-x64.msi ${CMAKE_BINARY_DIR}/archive/ixoed
                   ${CMAKE_BINARY_DIR}/icons/ixoed.ico ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/journey)
  set_tests_properties(windows_installer PROPERTIES TIMEOUT 600)
endif()
