// The implementations of stb_image (decoding) and stb_image_resize
// (scaling), Sean Barrett's and Jorge Rodriguez's public-domain (or MIT)
// single-header libraries, from Debian's libstb-dev.
//
// stb because it is one well-kept decoder for all of PNG, JPEG, GIF, BMP,
// TGA and PNM that is only headers: the MinGW-w64 build compiles the very
// same code, with no library to cross-build, and the programs stay linked
// statically. Only the formats graflip-import offers are compiled in, and
// stb never opens a file itself (STBI_NO_STDIO): the program reads the
// bytes through its own UTF-8 names and hands them over.
//
// Compiled without warnings (see src/import/CMakeLists.txt): this is
// someone else's code, taken as it is.
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_PNM
#define STBI_MAX_DIMENSIONS 32768
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include "stb_image_resize.h"
