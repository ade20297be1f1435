# The web page (web/): the programs compiled to WebAssembly by Emscripten's
# em++, in a build of their own in web-build/ (emcmake cmake), which makes
# web/dist/index.html in this build folder. Built with the rest where
# em++, node and python3 are installed and zlib's sources are at hand (in
# web/zlib-sources/zlib, where `cmake -P cmake/fetch_zlib.cmake` puts them
# once, or in the folder GRAFLIP_WEB_ZLIB_SOURCES names); otherwise left
# out, with one line that says so: nothing of the build itself fetches
# anything. The target is `web`; its tests (label web) run the in-process
# tests under node and the page in headless Chromium.
option(GRAFLIP_WEB "Build the web page (where Emscripten is installed)" ON)
set(GRAFLIP_WEB_ZLIB_SOURCES "" CACHE PATH
    "A folder of zlib's sources for the web build; empty: web/zlib-sources/zlib (cmake -P cmake/fetch_zlib.cmake)")
set(GRAFLIP_WEB_BUILT OFF)
if(NOT GRAFLIP_WEB OR CMAKE_CROSSCOMPILING OR WIN32)
  return()
endif()

find_program(GRAFLIP_EMCMAKE emcmake)
find_program(GRAFLIP_NODE NAMES node nodejs)
find_package(Python3 COMPONENTS Interpreter)
mark_as_advanced(GRAFLIP_EMCMAKE GRAFLIP_NODE)
if(GRAFLIP_WEB_ZLIB_SOURCES)
  set(web_zlib ${GRAFLIP_WEB_ZLIB_SOURCES})
else()
  set(web_zlib ${PROJECT_SOURCE_DIR}/web/zlib-sources/zlib)
endif()
set(web_missing "")
set(web_install "")
if(NOT GRAFLIP_EMCMAKE)
  list(APPEND web_missing "em++ (emscripten)")
  list(APPEND web_install emscripten)
endif()
if(NOT GRAFLIP_NODE)
  list(APPEND web_missing "node")
  list(APPEND web_install nodejs)
endif()
if(NOT Python3_Interpreter_FOUND)
  list(APPEND web_missing "python3")
  list(APPEND web_install python3)
endif()
if(NOT TARGET graflip_import)
  list(APPEND web_missing "stb's headers (libstb-dev)")
  list(APPEND web_install libstb-dev)
endif()
if(NOT EXISTS ${web_zlib}/zlib.h)
  list(APPEND web_missing "zlib's sources (${web_zlib})")
endif()
if(web_missing)
  list(JOIN web_missing ", " web_missing)
  set(web_how "")
  if(web_install)
    list(JOIN web_install " " web_install)
    set(web_how "apt-get install ${web_install} npm, then ")
  endif()
  graflip_left_out("Web page not built: ${web_missing} not found (${web_how}cmake -P cmake/fetch_zlib.cmake fetches zlib's sources once)")
  return()
endif()
set(GRAFLIP_WEB_BUILT ON)

set(web_dist ${PROJECT_BINARY_DIR}/web/dist)
set(web_build ${PROJECT_BINARY_DIR}/web-build)

# The page's list of screens, screens.js, written from the programs' own
# table by a program of this build and handed to the em++ build.
add_executable(graflip_screens_js src/web/screens_js.cpp)
target_link_libraries(graflip_screens_js PRIVATE graflip_core)
set(web_screens_js ${PROJECT_BINARY_DIR}/web/screens.js)
add_custom_command(OUTPUT ${web_screens_js}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/web
  COMMAND graflip_screens_js ${web_screens_js}
  DEPENDS graflip_screens_js
  COMMENT "Writing the web page's screens.js from the screen table"
  VERBATIM)
add_custom_target(web_screens DEPENDS ${web_screens_js})

set(web_hueup "")
set(web_depends web_screens)
if(TARGET hueup)
  get_target_property(web_hueup hueup GRAFLIP_COM)
  list(APPEND web_depends hueup)
endif()

# em++ runs node for its JavaScript steps; Debian's emscripten finds its
# acorn in /usr/share/nodejs, which a node not from Debian does not look in.
set(web_env NODE_PATH=/usr/share/nodejs:$ENV{NODE_PATH})
include(ExternalProject)
ExternalProject_Add(web
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${web_build}
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env ${web_env}
                    ${GRAFLIP_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
                    -DCMAKE_BUILD_TYPE=Release
                    -DGRAFLIP_WERROR=${GRAFLIP_WERROR}
                    -DGRAFLIP_TESTS=${GRAFLIP_TESTS}
                    -DGRAFLIP_WEB_ZLIB_SOURCES=${web_zlib}
                    -DGRAFLIP_HUEUP=${web_hueup}
                    -DGRAFLIP_SCREENS_JS=${web_screens_js}
                    -DGRAFLIP_WEB_DIST=${web_dist}
                    -DCMAKE_CXX_LINKER_LAUNCHER=env|${web_env}
  LIST_SEPARATOR |
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS ${web_depends})

if(GRAFLIP_TESTS)
  # The native suite's in-process tests as em++ built them, under node.
  # Two look at a FIFO of the machine, which node's file system, through
  # which they reach the machine's files, shows as a regular file; the
  # page's own files are in memory and have none. Two more need what a
  # WebAssembly program has not: hard links (files are put in place by
  # moving the old one aside there) and processes to signal.
  set(web_unit_filter "--gtest_filter=-InputFile.OnlyARegularFileOpens:RunErrors.InputThatCannotBeOpened:FileSet.ANameIsNeverMissingWhileTheSetGoesInPlace:EndingSignals.*")
  foreach(unit graflip picture picture_colour import sprites)
    set(program graflip_${unit}_wasm_tests.js)
    set(filter "")
    if(unit STREQUAL "graflip")
      set(program graflip_wasm_tests.js)
      set(filter ${web_unit_filter})
    endif()
    add_test(NAME web.unit.${unit} COMMAND ${GRAFLIP_NODE} ${web_build}/web/${program} ${filter})
    set_tests_properties(web.unit.${unit} PROPERTIES LABELS web)
  endforeach()
  # The page in headless Chromium, against the programs of this build.
  add_test(NAME web.page
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/web/page_test.py
            --page ${web_dist}/index.html --programs ${PROJECT_BINARY_DIR}
            --fixtures ${PROJECT_SOURCE_DIR}/tests/fixtures --examples ${PROJECT_SOURCE_DIR}/examples
            --hueup "${web_hueup}")
  set_tests_properties(web.page PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()
