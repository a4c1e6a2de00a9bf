# The desktop files as the desktop's own tools read them, and the manual pages as man shows them.
# The installed package is checked by scripts/package-test.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
find_program(MAN_PROGRAM man)

if(DESKTOP_FILE_VALIDATE)
  add_test(NAME desktop_entry_valid
    COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/cz.tabelky.Tabelky.desktop)
  # desktop-file-validate exits 0 on hints; any line it prints is a fault here.
  set_tests_properties(desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning|hint")
endif()

if(APPSTREAMCLI)
  # As built, and with a screenshot, as a build with TABELKY_SCREENSHOT_URL writes it.
  tabelky_metainfo("https://tabelky.invalid/okno.png" ${CMAKE_CURRENT_BINARY_DIR}/screenshot/cz.tabelky.Tabelky.metainfo.xml)
  foreach(kind built screenshot)
    if(kind STREQUAL "built")
      set(file ${CMAKE_BINARY_DIR}/packaging/cz.tabelky.Tabelky.metainfo.xml)
    else()
      set(file ${CMAKE_CURRENT_BINARY_DIR}/screenshot/cz.tabelky.Tabelky.metainfo.xml)
    endif()
    # No overrides: the validator's every warning and error fails.
    add_test(NAME metainfo_valid_${kind} COMMAND ${APPSTREAMCLI} validate --no-net ${file})
  endforeach()
endif()

if(DESKTOP_FILE_VALIDATE AND APPSTREAMCLI)
  add_test(NAME installed_desktop_files
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check_installed_tree.sh ${CMAKE_BINARY_DIR})
endif()

if(MAN_PROGRAM)
  file(GLOB_RECURSE manual_pages ${CMAKE_SOURCE_DIR}/packaging/man/*.1)
  add_test(NAME manual_pages COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check_manual_pages.sh ${manual_pages})
endif()
