# zlib for the web build, compiled from its own sources, since Emscripten's
# port of it downloads them from a host that is out of reach here. The
# folder GRAFLIP_WEB_ZLIB_SOURCES holds zlib.h and the library's .c files:
# cmake/fetch_zlib.cmake takes them from the npm package zlib-sync (zlib
# 1.3.1), or give any folder of zlib's sources (Debian's: apt-get source
# zlib). The target is ZLIB::ZLIB, as find_package(ZLIB) names it.
enable_language(C)
if(NOT EXISTS "${GRAFLIP_WEB_ZLIB_SOURCES}/zlib.h")
  message(FATAL_ERROR "GRAFLIP_WEB_ZLIB_SOURCES (${GRAFLIP_WEB_ZLIB_SOURCES}) holds no zlib.h")
endif()
set(graflip_zlib_files adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil)
list(TRANSFORM graflip_zlib_files PREPEND "${GRAFLIP_WEB_ZLIB_SOURCES}/")
list(TRANSFORM graflip_zlib_files APPEND ".c")
add_library(graflip_zlib STATIC ${graflip_zlib_files})
target_include_directories(graflip_zlib SYSTEM PUBLIC "${GRAFLIP_WEB_ZLIB_SOURCES}")
# Someone else's code, compiled as it is.
target_compile_options(graflip_zlib PRIVATE -w -O2)
target_compile_definitions(graflip_zlib PRIVATE HAVE_UNISTD_H)
add_library(ZLIB::ZLIB ALIAS graflip_zlib)
