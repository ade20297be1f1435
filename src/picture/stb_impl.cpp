// The implementation of stb_image, Sean Barrett's public-domain (or MIT)
// single-header picture decoder, from Debian's libstb-dev.
//
// stb because it is one well-kept decoder for all of PNG, JPEG, GIF, BMP,
// TGA and PNM that is only headers: the MinGW-w64 build compiles the very
// same code, with no library to cross-build, and the programs stay linked
// statically. Only the formats the programs offer are compiled in, and
// stb never opens a file itself (STBI_NO_STDIO): the program reads the
// bytes through its own UTF-8 names and hands them over.
//
// Compiled without warnings (see src/picture/CMakeLists.txt): this is
// someone else's code, taken as it is.
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_PNM
#define STBI_MAX_DIMENSIONS 32768
// Every block stb allocates comes zeroed. Debian's stb 2.27 hands out parts
// of its buffers it never wrote when a file ends early or leaves them out:
// a JPEG's blocks that no scan reached (a restart interval whose marker is
// missing, a component no scan names, a progressive picture's coefficients
// that no DC scan set), the rows of a short TGA or PNM. The checks of
// stb_checks.h refuse the cases known; zeroed memory makes any other such
// pixel black instead of whatever the heap held. Large blocks come as
// fresh pages from calloc, so this costs next to nothing. (Its realloc
// grows only buffers that stb then fills: the compressed and inflated PNG
// data.)
#include <cstdlib>
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
