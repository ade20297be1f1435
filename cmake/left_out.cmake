# The parts that need a package the machine may lack (stb's headers, nasm,
# GoogleTest, libpng) are left out where it is missing, and the rest is
# built all the same: one line at configure time says what is left out,
# why, and what to install, and each test of the part left out becomes one
# that says the same and is skipped.

# graflip_left_out(WHY): the line, "WHAT not built: WHY (apt-get install PACKAGE)".
function(graflip_left_out why)
  message(STATUS "${why}")
endfunction()

# graflip_left_out_tests(WHY [LABELS LABEL...] NAMES NAME...): a test for
# each NAME that prints "SKIP: WHY" and is skipped (status 77), or fails
# where GRAFLIP_REQUIRE_TOOLS is set (see tests/support/left_out.sh).
function(graflip_left_out_tests why)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;NAMES")
  foreach(name IN LISTS arg_NAMES)
    add_test(NAME ${name} COMMAND sh ${PROJECT_SOURCE_DIR}/tests/support/left_out.sh "${why}")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    if(arg_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}")
    endif()
  endforeach()
endfunction()
