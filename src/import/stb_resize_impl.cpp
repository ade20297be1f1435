// The implementation of stb_image_resize, Jorge Rodriguez's public-domain
// (or MIT) single-header scaler, from Debian's libstb-dev (see scale.h).
// Like stb_image (src/picture/stb_impl.cpp), it is only headers, so the
// MinGW-w64 build compiles the very same code.
//
// Compiled without warnings (see src/import/CMakeLists.txt): this is
// someone else's code, taken as it is.
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include "stb_image_resize.h"
