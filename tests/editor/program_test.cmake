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
