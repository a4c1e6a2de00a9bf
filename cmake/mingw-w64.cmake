# Cross build for 64-bit Windows with Debian's mingw-w64 compiler (POSIX threads).
#
# TABELKY_WINDOWS_DEPS names the folder scripts/windows built the Windows libraries into (its
# prefix/ holds Qt, its libs/ libjpeg, libpng, zlib, giflib and GoogleTest; its mingw/ the newer Windows
# headers and import libraries Qt needs, which go before the compiler's own).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TABELKY_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TABELKY_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TABELKY_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TABELKY_MINGW_TRIPLE}-windres)

if(NOT TABELKY_WINDOWS_DEPS AND DEFINED ENV{TABELKY_WINDOWS_DEPS})
  set(TABELKY_WINDOWS_DEPS "$ENV{TABELKY_WINDOWS_DEPS}")
endif()
# Checks CMake compiles on the side see the same folders.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TABELKY_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${TABELKY_MINGW_TRIPLE})
if(TABELKY_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${TABELKY_WINDOWS_DEPS}/prefix" "${TABELKY_WINDOWS_DEPS}/libs")
  set(_tabelky_mingw "${TABELKY_WINDOWS_DEPS}/mingw/usr/${TABELKY_MINGW_TRIPLE}")
  if(EXISTS "${_tabelky_mingw}/include")
    set(CMAKE_C_FLAGS_INIT "-isystem ${_tabelky_mingw}/include")
    set(CMAKE_CXX_FLAGS_INIT "-isystem ${_tabelky_mingw}/include")
    set(CMAKE_RC_FLAGS_INIT "-I ${_tabelky_mingw}/include")
    foreach(kind EXE SHARED MODULE)
      set(CMAKE_${kind}_LINKER_FLAGS_INIT "-L${_tabelky_mingw}/lib")
    endforeach()
  endif()
endif()

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
