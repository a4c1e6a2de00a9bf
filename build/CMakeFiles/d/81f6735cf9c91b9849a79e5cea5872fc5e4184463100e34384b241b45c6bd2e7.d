edit/edit_autogen/timestamp: \
  /work/main/edit/CMakeLists.txt \
  /work/main/edit/CzechCase.cpp \
  /work/main/edit/CzechCase.h \
  /usr/bin/cmake
