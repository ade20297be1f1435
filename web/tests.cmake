# The native suite's in-process tests, compiled by em++ and run under node,
# so that the code the page runs passes the same tests: the layers and
# graflip's whole runs, the picture readers, the colour step, and
# graflip-import's and graflip-sprites' runs, sheets and frames (their
# sheets written by stb_image_write, tests/web/sheet_png_stb.cpp). Left
# out: what needs another process (tests/e2e, tests/results, tests/sizes,
# the pty) or libpng's reader, for which there is no WebAssembly build
# here (tests/preview, and graflip's fixtures against their reference
# PNGs). NODERAWFS gives the tests the machine's own files: the fixtures
# and their scratch folders. One program each, as in tests/; the main
# build runs them (web.unit.*).
set(tests ${PROJECT_SOURCE_DIR}/tests)
set(googletest /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources (Debian: googletest)")

add_library(wasm_gtest STATIC ${googletest}/src/gtest-all.cc ${googletest}/src/gtest_main.cc)
target_include_directories(wasm_gtest SYSTEM PUBLIC ${googletest}/include PRIVATE ${googletest})
target_compile_definitions(wasm_gtest PUBLIC GTEST_HAS_PTHREAD=0)
target_compile_options(wasm_gtest PRIVATE -w)

add_library(wasm_test_support STATIC
  ${tests}/support/pcx_builder.cpp
  ${tests}/support/temp_dir.cpp
  ${tests}/support/run_graflip.cpp
  ${tests}/support/decode_in_memory.cpp)
target_include_directories(wasm_test_support PUBLIC ${tests})
target_link_libraries(wasm_test_support PUBLIC graflip_core wasm_gtest)
target_compile_definitions(wasm_test_support PUBLIC
  GRAFLIP_FIXTURES="${tests}/fixtures"
  GRAFLIP_TEST_VERSION="${PROJECT_VERSION}")

add_library(wasm_picture_test_support STATIC ${tests}/picture/picture_support.cpp)
target_include_directories(wasm_picture_test_support PUBLIC ${tests})
target_link_libraries(wasm_picture_test_support PUBLIC graflip_picture wasm_gtest)
target_compile_definitions(wasm_picture_test_support PRIVATE
  GRAFLIP_PICTURE_FIXTURES="${tests}/fixtures/import")

# wasm_tests(NAME SOURCE... LIBRARIES LIBRARY...): NAME.js, for node.
function(wasm_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  # SINGLE_FILE: node 20's fetch, which Emscripten 3.1 uses, loads no .wasm from a path.
  target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                      -sSINGLE_FILE=1)
endfunction()

wasm_tests(graflip_wasm_tests
  SOURCES
    ${tests}/format/pcx_header_test.cpp
    ${tests}/format/screen_mode_test.cpp
    ${tests}/format/bsave_test.cpp
    ${tests}/format/palette_file_test.cpp
    ${tests}/format/vga_palette_test.cpp
    ${tests}/format/get_array_test.cpp
    ${tests}/format/ascii_case_test.cpp
    ${tests}/format/packed_pixels_test.cpp
    ${tests}/format/pcx_packets_test.cpp
    ${tests}/format/png_chunk_test.cpp
    ${tests}/io/names_test.cpp
    ${tests}/io/files_test.cpp
    ${tests}/console/text_test.cpp
    ${tests}/conversion/rle_decoder_test.cpp
    ${tests}/conversion/image_writer_test.cpp
    ${tests}/conversion/picture_colours_test.cpp
    ${tests}/dialogue/report_test.cpp
    ${tests}/dialogue/example_programs_test.cpp
    ${tests}/dialogue/help_test.cpp
    ${tests}/dialogue/mode_choice_test.cpp
    ${tests}/dialogue/basic_colours_test.cpp
    ${tests}/graflip/run_test.cpp
    ${tests}/graflip/damaged_input_test.cpp
    ${tests}/graflip/all_or_nothing_test.cpp
    ${tests}/graflip/screens_test.cpp
    ${tests}/graflip/put_arrays_test.cpp
  LIBRARIES wasm_test_support)
wasm_tests(graflip_picture_wasm_tests
  SOURCES ${tests}/picture/reading_test.cpp ${tests}/picture/hostile_test.cpp
  LIBRARIES wasm_picture_test_support)
wasm_tests(graflip_picture_colour_wasm_tests
  SOURCES ${tests}/picture_colour/colour_picture_test.cpp ${tests}/picture_colour/fixed_colours_test.cpp
          ${tests}/picture_colour/nearest_level_test.cpp ${tests}/picture_colour/shared_palette_test.cpp
  LIBRARIES graflip_picture_colour wasm_gtest)
wasm_tests(graflip_import_wasm_tests
  SOURCES ${tests}/import/support.cpp ${tests}/import/names_test.cpp ${tests}/import/fit_test.cpp
          ${tests}/import/round_trip_test.cpp ${tests}/import/screens_test.cpp ${tests}/import/one_palette_test.cpp
  LIBRARIES graflip_import wasm_picture_test_support wasm_test_support)
wasm_tests(graflip_sprites_wasm_tests
  SOURCES ${tests}/sprites/support.cpp ${tests}/sprites/run_test.cpp ${tests}/sprites/sheets_test.cpp
          ${tests}/sprites/frames_test.cpp ${tests}/sprites/play_frames_test.cpp ${tests}/sprites/player_test.cpp
          ${tests}/sprites/program_names_test.cpp ${tests}/web/sheet_png_stb.cpp
  LIBRARIES graflip_sprites graflip_import wasm_test_support)
target_include_directories(graflip_sprites_wasm_tests PRIVATE ${GRAFLIP_STB_DIR})
# stb_image_write is someone else's code, compiled as it is.
set_source_files_properties(${tests}/web/sheet_png_stb.cpp PROPERTIES COMPILE_OPTIONS "-w")
