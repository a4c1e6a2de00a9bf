export/export_autogen/timestamp: \
  /work/main/export/CMakeLists.txt \
  /work/main/export/ExportSize.cpp \
  /work/main/export/ExportSize.h \
  /usr/bin/cmake
