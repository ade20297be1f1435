// A folder that holds the files of an earlier run, for the tests that end
// a run part way and look at what it left.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/spawn.h"
#include "support/temp_dir.h"

namespace graflip::test {

// EARLIER.PCX converted into OUT there (the question answered `answer`),
// and PIC.PCX beside it, another picture.
inline void lay_out_earlier_run(const std::string& folder, const char* answer)
{
    write_file(folder + "/EARLIER.PCX", read_file(GRAFLIP_FIXTURES "/c16-640x480.pcx"));
    write_file(folder + "/PIC.PCX", read_file(GRAFLIP_FIXTURES "/c16-640x350.pcx"));
    ASSERT_EQ(spawn(GRAFLIP_BINARY, {"EARLIER", "OUT"}, folder, answer).status, 0);
}

// Such a folder (its earlier run answered `answer`) once graflip PIC OUT
// has run there whole, answered "n".
inline FolderState converted_over_earlier_run(const char* answer)
{
    TempDir good;
    lay_out_earlier_run(good.path(), answer);
    EXPECT_EQ(spawn(GRAFLIP_BINARY, {"PIC", "OUT"}, good.path(), "n").status, 0);
    return folder_state(good.path());
}

}  // namespace graflip::test
