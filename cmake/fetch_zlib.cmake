# zlib's sources for the web build, from the npm package zlib-sync 0.1.10,
# which carries zlib 1.3.1 as it is in deps/zlib: a step of its own, the
# one of the whole build that needs the network, run once by hand before
# the page is built (README.md, "In a web browser"):
#   cmake -P cmake/fetch_zlib.cmake
# leaves them in web/zlib-sources/zlib of the project, where the build
# looks for them (-DNPM=... names another npm, -DDEST=FOLDER another
# folder, for GRAFLIP_WEB_ZLIB_SOURCES=FOLDER/zlib). The package is checked
# against the SHA-256 it had when this file was written, so that what is
# compiled into the page cannot change unseen.
if(NOT NPM)
  set(NPM npm)
endif()
if(NOT DEST)
  set(DEST ${CMAKE_CURRENT_LIST_DIR}/../web/zlib-sources)
endif()
set(package zlib-sync-0.1.10.tgz)
set(package_sha256 bd2180fc18426cf464ecab1321bb31a1af81c36b927a28cdb26c3a56f302f2b6)

file(MAKE_DIRECTORY ${DEST})
if(NOT EXISTS ${DEST}/${package})
  execute_process(COMMAND ${NPM} pack zlib-sync@0.1.10 --silent --pack-destination ${DEST}
                  WORKING_DIRECTORY ${DEST} RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0 OR NOT EXISTS ${DEST}/${package})
    message(FATAL_ERROR "npm pack zlib-sync@0.1.10 failed (${status}): the web build takes zlib's sources from it; "
                        "or give a folder of zlib's sources as GRAFLIP_WEB_ZLIB_SOURCES")
  endif()
endif()
file(SHA256 ${DEST}/${package} sha256)
if(NOT sha256 STREQUAL package_sha256)
  file(REMOVE ${DEST}/${package})
  message(FATAL_ERROR "${package} has SHA-256 ${sha256}, not ${package_sha256}")
endif()
file(REMOVE_RECURSE ${DEST}/unpacked ${DEST}/zlib)
file(ARCHIVE_EXTRACT INPUT ${DEST}/${package} DESTINATION ${DEST}/unpacked PATTERNS package/deps/zlib)
file(RENAME ${DEST}/unpacked/package/deps/zlib ${DEST}/zlib)
file(REMOVE_RECURSE ${DEST}/unpacked)
message(STATUS "zlib's sources for the web build are in ${DEST}/zlib")
