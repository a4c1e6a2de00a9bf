sign/sign_autogen/timestamp: \
  /work/main/sign/Bitmap.cpp \
  /work/main/sign/Bitmap.h \
  /work/main/sign/CMakeLists.txt \
  /work/main/sign/Canvas.cpp \
  /work/main/sign/Canvas.h \
  /work/main/sign/Color.h \
  /work/main/sign/Errors.h \
  /work/main/sign/Geometry.h \
  /work/main/sign/Rounding.h \
  /work/main/sign/SignLayout.cpp \
  /work/main/sign/SignLayout.h \
  /work/main/sign/SignRenderer.cpp \
  /work/main/sign/SignRenderer.h \
  /usr/bin/cmake
