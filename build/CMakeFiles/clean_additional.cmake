# Additional clean files
cmake_minimum_required(VERSION 3.16)

if("${CONFIG}" STREQUAL "" OR "${CONFIG}" STREQUAL "Release")
  file(REMOVE_RECURSE
  "app/CMakeFiles/appcore_autogen.dir/AutogenUsed.txt"
  "app/CMakeFiles/appcore_autogen.dir/ParseCache.txt"
  "app/CMakeFiles/tabelky_autogen.dir/AutogenUsed.txt"
  "app/CMakeFiles/tabelky_autogen.dir/ParseCache.txt"
  "app/appcore_autogen"
  "app/tabelky_autogen"
  "edit/CMakeFiles/edit_autogen.dir/AutogenUsed.txt"
  "edit/CMakeFiles/edit_autogen.dir/ParseCache.txt"
  "edit/edit_autogen"
  "export/CMakeFiles/export_autogen.dir/AutogenUsed.txt"
  "export/CMakeFiles/export_autogen.dir/ParseCache.txt"
  "export/export_autogen"
  "sign/CMakeFiles/sign_autogen.dir/AutogenUsed.txt"
  "sign/CMakeFiles/sign_autogen.dir/ParseCache.txt"
  "sign/sign_autogen"
  "tests/CMakeFiles/sign_tests_autogen.dir/AutogenUsed.txt"
  "tests/CMakeFiles/sign_tests_autogen.dir/ParseCache.txt"
  "tests/CMakeFiles/testsupport_autogen.dir/AutogenUsed.txt"
  "tests/CMakeFiles/testsupport_autogen.dir/ParseCache.txt"
  "tests/sign_tests_autogen"
  "tests/testsupport_autogen"
  )
endif()
