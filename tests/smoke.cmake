# The built program on a real X server (xvfb), driven as a user would.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
if(XVFB_RUN AND XDOTOOL)
  add_test(NAME window_smoke COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/window_smoke.sh $<TARGET_FILE:tabelky>)
  set_tests_properties(window_smoke PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
endif()
