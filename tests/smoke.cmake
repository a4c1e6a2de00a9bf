# The built program on a real X server (xvfb), driven as a user would.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
if(XVFB_RUN AND XDOTOOL)
  add_test(NAME window_smoke COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/window_smoke.sh $<TARGET_FILE:tabelky>)
  # The program's files of the user (settings, picture folder) go to the build tree, not the home.
  set_tests_properties(window_smoke PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE ENVIRONMENT
    "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data")
endif()
if(XVFB_RUN AND XDOTOOL)
  add_test(NAME sign_smoke COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/sign_smoke.sh $<TARGET_FILE:tabelky>
           ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/sign-files/sound-with-picture.tabelka)
  set_tests_properties(sign_smoke PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE ENVIRONMENT
    "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data")
endif()
