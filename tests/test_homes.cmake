# Read by CTest before each folder's tests are defined (a directory's TEST_INCLUDE_FILES).
# Every test added afterwards gets its own HOME and XDG folders, made empty at each CTest
# start under IXOED_TEST_HOMES, so no test writes into the real home folder (Qt's file
# dialog history, chromium's profile) or sees what an earlier run left there.
# CTest reads all folders' test files in one scope: add_test is wrapped only once.
if(COMMAND _ixoed_test_home)
  return()
endif()

function(_ixoed_test_home name out)
  # A readable start and a hash: test names from value-parameterised cases can be far
  # longer than a file name may be.
  string(MAKE_C_IDENTIFIER "${name}" folder)
  string(SUBSTRING "${folder}" 0 48 folder)
  string(MD5 hash "${name}")
  string(SUBSTRING "${hash}" 0 10 hash)
  set(home "${IXOED_TEST_HOMES}/${folder}-${hash}")
  file(REMOVE_RECURSE "${home}")
  file(MAKE_DIRECTORY "${home}/config" "${home}/data" "${home}/cache" "${home}/runtime")
  # Qt refuses a runtime folder others may read.
  file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(${out} "HOME=set:${home};XDG_CONFIG_HOME=set:${home}/config;XDG_DATA_HOME=set:${home}/data;XDG_CACHE_HOME=set:${home}/cache;XDG_RUNTIME_DIR=set:${home}/runtime" PARENT_SCOPE)
endfunction()

# Forwards every argument as it was written (bracket-quoted: a ";" or an empty argument
# survives), then sets the test's folders. ENVIRONMENT_MODIFICATION, not ENVIRONMENT, so
# the environment a test sets for itself stays.
function(add_test)
  set(code "_add_test(")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 0 ${last})
    string(APPEND code " [==[${ARGV${i}}]==]")
  endforeach()
  _ixoed_test_home("${ARGV0}" env)
  string(APPEND code ")\nset_tests_properties([==[${ARGV0}]==] PROPERTIES ENVIRONMENT_MODIFICATION [==[${env}]==])")
  cmake_language(EVAL CODE "${code}")
endfunction()
