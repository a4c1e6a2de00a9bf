# The sign file's MIME type, compiled and queried as the desktop does.
find_program(UPDATE_MIME_DATABASE update-mime-database)
find_program(GIO gio)
if(UPDATE_MIME_DATABASE AND GIO)
  add_test(NAME sign_file_mime_type
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/mime/check_mime.sh ${CMAKE_SOURCE_DIR}/app/tabelky-mime.xml
            ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/sign-files/sound-with-picture.tabelka)
endif()
