# What the Windows programs need beside them, in the build tree (so the tests, and the tools the
# build runs, start under wine) and in the installed tree (the installer's and the zip's files):
# Qt's libraries and plugins, the compiler's run-time libraries, Qt's Czech texts, the icon.

get_target_property(_tabelky_qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT _tabelky_qt_core)
  get_target_property(_tabelky_qt_core Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(_tabelky_qt_bin "${_tabelky_qt_core}" DIRECTORY)
get_filename_component(_tabelky_qt_prefix "${_tabelky_qt_bin}" DIRECTORY)

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
  OUTPUT_VARIABLE _tabelky_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(_tabelky_gcc_dir "${_tabelky_libgcc}" DIRECTORY)
find_file(TABELKY_WINPTHREAD_DLL libwinpthread-1.dll PATHS /usr/${TABELKY_MINGW_TRIPLE}/lib
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(TABELKY_WINDOWS_DLLS
  ${_tabelky_qt_bin}/Qt6Core.dll ${_tabelky_qt_bin}/Qt6Gui.dll ${_tabelky_qt_bin}/Qt6Widgets.dll
  ${_tabelky_qt_bin}/Qt6Svg.dll ${_tabelky_qt_bin}/Qt6PrintSupport.dll
  ${_tabelky_gcc_dir}/libstdc++-6.dll ${_tabelky_gcc_dir}/libgcc_s_seh-1.dll ${TABELKY_WINPTHREAD_DLL})
# The window's platform and the offscreen one of the tests; the SVG image and icon plugins; the
# native look Qt offers on Windows (the program itself draws with Fusion).
set(TABELKY_WINDOWS_PLUGINS platforms/qwindows.dll platforms/qoffscreen.dll imageformats/qsvg.dll
  iconengines/qsvgicon.dll styles/qmodernwindowsstyle.dll)
# Qt's own dialogs in Czech, from Debian's translations.
find_file(TABELKY_QT_CZECH qtbase_cs.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)

set(_tabelky_bin ${CMAKE_BINARY_DIR}/bin)
file(MAKE_DIRECTORY ${_tabelky_bin})
file(COPY ${TABELKY_WINDOWS_DLLS} DESTINATION ${_tabelky_bin})
file(COPY ${_tabelky_qt_bin}/Qt6Test.dll DESTINATION ${_tabelky_bin})
foreach(plugin ${TABELKY_WINDOWS_PLUGINS})
  get_filename_component(folder ${plugin} DIRECTORY)
  if(EXISTS ${_tabelky_qt_prefix}/plugins/${plugin})
    file(COPY ${_tabelky_qt_prefix}/plugins/${plugin} DESTINATION ${_tabelky_bin}/${folder})
    install(FILES ${_tabelky_qt_prefix}/plugins/${plugin} DESTINATION ${CMAKE_INSTALL_BINDIR}/${folder})
  endif()
endforeach()
# The tests make JPEG and GIF fixtures through Qt's own image plugins; the program reads and
# writes those formats with libjpeg and giflib, so it ships without them.
foreach(plugin imageformats/qjpeg.dll imageformats/qgif.dll)
  if(EXISTS ${_tabelky_qt_prefix}/plugins/${plugin})
    file(COPY ${_tabelky_qt_prefix}/plugins/${plugin} DESTINATION ${_tabelky_bin}/imageformats)
  endif()
endforeach()
set(_tabelky_qt_conf "[Paths]\nPrefix=.\nPlugins=.\nTranslations=translations\n")
file(WRITE ${_tabelky_bin}/qt.conf "${_tabelky_qt_conf}")
install(FILES ${TABELKY_WINDOWS_DLLS} ${_tabelky_bin}/qt.conf DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TABELKY_QT_CZECH)
  file(COPY ${TABELKY_QT_CZECH} DESTINATION ${_tabelky_bin}/translations)
  install(FILES ${TABELKY_QT_CZECH} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
endif()

# The program's and the sign files' icon, drawn from the desktop icon at the sizes Windows shows.
find_program(TABELKY_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TABELKY_MAGICK convert REQUIRED)
set(TABELKY_WINDOWS_ICON ${CMAKE_BINARY_DIR}/windows/tabelky.ico)
set(_tabelky_icon_pngs)
foreach(size 16 24 32 48 64 256)
  set(png ${CMAKE_BINARY_DIR}/windows/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${TABELKY_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
            ${CMAKE_SOURCE_DIR}/packaging/cz.tabelky.Tabelky.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/cz.tabelky.Tabelky.svg VERBATIM)
  list(APPEND _tabelky_icon_pngs ${png})
endforeach()
add_custom_command(OUTPUT ${TABELKY_WINDOWS_ICON}
  COMMAND ${TABELKY_MAGICK} ${_tabelky_icon_pngs} ${TABELKY_WINDOWS_ICON}
  DEPENDS ${_tabelky_icon_pngs} VERBATIM)
file(WRITE ${CMAKE_BINARY_DIR}/windows/tabelky.rc "1 ICON \"${TABELKY_WINDOWS_ICON}\"\n")
set(TABELKY_WINDOWS_RC ${CMAKE_BINARY_DIR}/windows/tabelky.rc)
# A program with the icon in its resources depends on this target.
add_custom_target(tabelky_windows_icon DEPENDS ${TABELKY_WINDOWS_ICON})
install(FILES ${TABELKY_WINDOWS_ICON} DESTINATION ${CMAKE_INSTALL_BINDIR})
