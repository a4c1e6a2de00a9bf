# The desktop files as the desktop's own tools read them, and the manual pages as man shows them.
# The installed package is checked by scripts/package-test.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
find_program(MAN_PROGRAM man)

if(DESKTOP_FILE_VALIDATE)
  add_test(NAME desktop_entry_valid
    COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/tabelky.desktop)
  # desktop-file-validate exits 0 on hints; any line it prints is a fault here.
  set_tests_properties(desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning|hint")
endif()

if(APPSTREAMCLI)
  # As built, and with a screenshot, as a build with TABELKY_SCREENSHOT_URL writes it.
  tabelky_metainfo("https://tabelky.invalid/okno.png" ${CMAKE_CURRENT_BINARY_DIR}/tabelky-screenshot.metainfo.xml)
  foreach(file ${CMAKE_BINARY_DIR}/packaging/tabelky.metainfo.xml ${CMAKE_CURRENT_BINARY_DIR}/tabelky-screenshot.metainfo.xml)
    get_filename_component(name ${file} NAME_WE)
    add_test(NAME metainfo_valid_${name}
      COMMAND ${APPSTREAMCLI} validate --no-net ${TABELKY_APPSTREAM_OVERRIDES} ${file})
  endforeach()
endif()

if(MAN_PROGRAM)
  file(GLOB_RECURSE manual_pages ${CMAKE_SOURCE_DIR}/packaging/man/*.1)
  add_test(NAME manual_pages COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check_manual_pages.sh ${manual_pages})
endif()
