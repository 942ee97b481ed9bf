# The program as started from a shell: without a display it says so in one line and ends.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          ${IXOED} ${WORK}/missing.ixo
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "without a display ixoed ended with ${rc}: ${err}")
endif()
if(NOT err STREQUAL "ixoed needs a display: none is set (DISPLAY is empty); start it from a desktop session.\n")
  message(FATAL_ERROR "unexpected message: ${err}")
endif()

# Started from the desktop entry it works in the per-user folder, made on first start.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/runtime)
file(CHMOD ${WORK}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${WORK}/config
          XDG_RUNTIME_DIR=${WORK}/runtime ${IXOED} --desktop
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET TIMEOUT 4)
if(NOT EXISTS ${WORK}/config/ixoed/ixoed.ini)
  message(FATAL_ERROR "no per-user folder was made (${rc})")
endif()
file(READ ${WORK}/config/ixoed/ixoed.ini ini HEX)
# ".../share/ixoed/empty-page.htm" followed by CR LF
if(NOT ini MATCHES "2f73686172652f69786f65642f656d7074792d706167652e68746d0d0a$")
  message(FATAL_ERROR "the settings file names no sample run page: ${ini}")
endif()
