// A run that fails leaves the folder as it found it: every earlier file
// byte for byte, and no other file, temporary or half written. One that
// fails at GRAFLIP.BAS has put its whole set in place first, and leaves the
// earlier GRAFLIP.BAS as it was.
//
// Each case runs in a folder holding the files of an earlier good run (its
// palette file, image files and GRAFLIP.BAS, all of other bytes than this
// run's; with --put, its PUT arrays), and fails in one way: a full disk at the n-th write, close or
// rename through the io layer's seam (fail_later), a folder in the way of
// a file, or a picture cut short. Each file of a run is one write, when it
// is finished: the palette file first, the image files after decoding.
// With earlier files there, the set's renames are: the palette file aside,
// the new one in place, then the same for each image file in turn.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "dialogue/report.h"
#include "io/paths.h"
#include "support/pcx_builder.h"
#include "support/run_graflip.h"

namespace graflip {
namespace {

using test::PcxFields;

const std::string write_failed = "Error writing output file - the disk may be full\n\n";
const std::string read_failed = "Error in reading PCX file, possible file corruption\n\n";
const std::string full_disk = "No space left on device";

std::string marks(size_t decoded_bytes)
{
    std::string s;
    for (size_t i = 0; i < decoded_bytes / 3073; ++i) s += progress_mark;
    return s;
}

struct Kind {
    const char* name;
    const char* earlier;                // the earlier run's picture, a fixture
    std::string header;
    std::string data;                   // the picture rows, whole
    std::string colour_table;           // for 256 colours
    int rows;
    int row_bytes;                      // decoded bytes a row
    std::vector<std::string> set;       // its files, in the order written
    std::string until_marks;            // what is shown before the progress marks
    std::vector<std::string> options = {};  // graflip's, before the names

    // graflip's arguments: the options, then these names.
    std::vector<std::string> args(std::initializer_list<std::string> names) const
    {
        std::vector<std::string> a = options;
        a.insert(a.end(), names);
        return a;
    }
    std::string picture() const { return header + data + colour_table; }
    // The picture with only so many bytes of its data.
    std::string cut(size_t bytes) const { return header + data.substr(0, bytes) + colour_table; }
};

Kind sixteen()
{
    return {"16 colours", "c16-640x350.pcx", test::pcx_header(PcxFields::colours_16(640, 350)),
            test::numbered_rows(4 * 350, 80), "", 350, 4 * 80,
            {"OUT.plt", "OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4"},
            "Building palette file\n\nBuilding BSAVE files\n\nReading PCX file\n"};
}

Kind two_hundred_fifty_six()
{
    std::array<uint8_t, 768> table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i % 64);
    return {"256 colours", "c256-320x200-im.pcx", test::pcx_header(PcxFields::colours_256(320, 200)),
            test::numbered_rows(200, 320), test::colour_table(table), 200, 320,
            {"OUT.plt", "OUT.BSV"},
            "Building palette file\n\nBuilding BSAVE file\n\nReading PCX file\n"};
}

// The 16-colour picture as PUT arrays: its 350 rows in bands of 204 and 146.
Kind sixteen_as_put_arrays()
{
    Kind k = sixteen();
    k.name = "16 colours, --put";
    k.set = {"OUT.plt", "OUT.PU1", "OUT.PU2"};
    k.options = {"--put"};
    return k;
}

enum class After {
    as_it_was,    // every earlier file as it was, and nothing else
    set_in_place  // as after a good run answered "n": the new set, the earlier GRAFLIP.BAS
};

struct Case {
    std::string what;
    IoFaults faults;
    std::string keys;        // the answer to the question
    std::string picture;     // empty: the kind's whole picture
    std::string in_the_way;  // an earlier file that is a folder instead
    int status;
    std::string text;        // all of standard output
    std::string error;       // the line on standard error
    After after;
};

// The folder as a run finds it: an earlier run of another picture, answered
// "y", then IN.PCX, the picture this run converts.
void lay_out(const std::string& folder, const Kind& kind, const Case& c)
{
    const test::InFolder here(folder);
    test::write_file("EARLIER.PCX", test::read_file(std::string(GRAFLIP_FIXTURES "/") + kind.earlier));
    ASSERT_EQ(test::run_with(kind.args({"EARLIER", "OUT"}), "y").status, 0);
    test::write_file("EARLIER.plt.kept", test::read_file("OUT.plt"));
    test::write_file("IN.PCX", c.picture.empty() ? kind.picture() : c.picture);
    if (!c.in_the_way.empty()) {
        std::filesystem::remove(c.in_the_way);
        std::filesystem::create_directory(c.in_the_way);
    }
}

std::vector<Case> cases_of(const Kind& k)
{
    const auto n = static_cast<int>(k.set.size());
    const std::string decoded = k.until_marks + marks(k.data.size()) + "\n";
    const auto cut_at = [&](size_t bytes) { return k.until_marks + marks(bytes) + "\n" + read_failed; };
    const std::string cut_error = "graflip: IN.PCX: the picture data end after ";
    std::vector<Case> cases;
    for (int i = 0; i < n; ++i) {
        const std::string& f = k.set[static_cast<size_t>(i)];
        // The palette file is written before the picture is read, the image
        // files once it is read.
        const std::string shown = (i == 0 ? std::string("Building palette file\n") : decoded) + write_failed;
        cases.push_back({"full disk writing " + f, {i + 1, 0, 0}, "", "", "", 12, shown,
                         "graflip: " + f + ": cannot write: " + full_disk + "; no file was replaced\n",
                         After::as_it_was});
        // When the first file fails, nothing was done to put back.
        const std::string replace_error = "graflip: " + f + ": cannot replace: " + full_disk +
                                          (i == 0 ? "; no file was replaced\n" : "; the files before it were put back\n");
        if (test::exchanges_work())
            cases.push_back({"full disk putting the new " + f + " in place", {0, 0, i + 1}, "", "", "", 12,
                             decoded + write_failed, replace_error, After::as_it_was});
        // Without an exchange of names, a second name and a rename each.
        if (test::hard_links_work())
            cases.push_back({"no exchange, full disk putting the new " + f + " in place", {0, 0, i + 1, true}, "",
                             "", "", 12, decoded + write_failed, replace_error, After::as_it_was});
        // A disk without hard links either moves each earlier file aside first.
        cases.push_back({"no hard links, full disk moving the earlier " + f + " aside", {0, 0, 2 * i + 1, true, true},
                         "", "", "", 12, decoded + write_failed, replace_error, After::as_it_was});
        cases.push_back({"no hard links, full disk putting the new " + f + " in place", {0, 0, 2 * i + 2, true, true},
                         "", "", "", 12, decoded + write_failed, replace_error, After::as_it_was});
    }
    // The palette file is closed first (close 1), then the picture.
    cases.push_back({"closing the palette file fails", {0, 1, 0}, "", "", "", 12, "Building palette file\n" + write_failed,
                     "graflip: OUT.plt: cannot write: " + full_disk + "; no file was replaced\n", After::as_it_was});
    // The palette file, the picture, then the image files.
    cases.push_back({"closing the last image file fails", {0, n + 1, 0}, "", "", "", 12, decoded + write_failed,
                     "graflip: " + k.set.back() + ": cannot write: " + full_disk + "; no file was replaced\n",
                     After::as_it_was});

    // GRAFLIP.BAS is a set of its own, after the answer; "" stands for the
    // whole text of the good run, which ends with the question.
    cases.push_back({"full disk writing GRAFLIP.BAS", {n + 1, 0, 0}, "y", "", "", 12, write_failed,
                     "graflip: GRAFLIP.BAS: cannot write: " + full_disk + "; GRAFLIP.BAS was left as it was\n",
                     After::set_in_place});
    // After the set's renames, one each where names are exchanged.
    if (test::exchanges_work())
        cases.push_back({"full disk putting the new GRAFLIP.BAS in place", {0, 0, n + 1}, "y", "", "", 12,
                     write_failed,
                     "graflip: GRAFLIP.BAS: cannot replace: " + full_disk + "; GRAFLIP.BAS was left as it was\n",
                     After::set_in_place});

    cases.push_back({"a folder in the way of the palette file", {}, "", "", "OUT.plt", 10,
                     "Building palette file\nCouldn't open palette file for writing\n\n",
                     "graflip: OUT.plt: cannot create: Is a directory\n", After::as_it_was});
    cases.push_back({"a folder in the way of " + k.set.back(), {}, "", "", k.set.back(), 9,
                     "Building palette file\nCouldn't open BSV file for writing",
                     "graflip: " + k.set.back() + ": cannot create: Is a directory\n", After::as_it_was});
    cases.push_back({"a folder in the way of GRAFLIP.BAS", {}, "y", "", "GRAFLIP.BAS", 13,
                     "Couldn't create GRAFLIP.BAS\n\n", "graflip: GRAFLIP.BAS: cannot create: Is a directory\n",
                     After::set_in_place});

    // Cut short: in the header, in the middle of a row, a row short.
    const size_t row = static_cast<size_t>(k.row_bytes);
    const std::string rows_of = " of its " + std::to_string(k.rows) + " rows; the file is cut short\n";
    if (k.colour_table.empty())
        cases.push_back({"cut in the header", {}, "", k.header.substr(0, 100), "", 3, read_failed,
                         "graflip: IN.PCX: 100 bytes, too short for the 128-byte header of a PCX file\n",
                         After::as_it_was});
    else
        cases.push_back({"cut before the colour table would fit", {}, "", k.header + k.data.substr(0, 500), "", 3,
                         read_failed,
                         "graflip: IN.PCX: 628 bytes, too short for a 256-colour PCX, which ends with a colour "
                         "table of 768 bytes; the file is cut short\n",
                         After::as_it_was});
    cases.push_back({"cut in the middle of a row", {}, "", k.cut(100 * row + row / 2), "", 3,
                     cut_at(100 * row + row / 2), cut_error + "100" + rows_of, After::as_it_was});
    cases.push_back({"a row short", {}, "", k.cut(k.data.size() - row), "", 3, cut_at(k.data.size() - row),
                     cut_error + std::to_string(k.rows - 1) + rows_of, After::as_it_was});
    if (!k.colour_table.empty())
        cases.push_back({"the colour table cut off", {}, "", k.header + k.data, "", 3,
                         cut_at(k.data.size() - 769),
                         cut_error + std::to_string((k.data.size() - 769) / row) + " of its " +
                             std::to_string(k.rows) +
                             " rows; no 12 stands before its colour table, so its last 769 bytes were taken for the "
                             "table; the file is cut short or was written without the 12\n",
                         After::as_it_was});
    return cases;
}

TEST(AllOrNothing, EachFailureLeavesTheEarlierFilesAsTheyWere)
{
    for (const Kind& kind : {sixteen(), two_hundred_fifty_six(), sixteen_as_put_arrays()}) {
        for (const Case& c : cases_of(kind)) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.what);
            test::TempDir dir;
            lay_out(dir.path(), kind, c);
            const test::FolderState before = test::folder_state(dir.path());

            // The same folder after the same run that nothing stops.
            test::TempDir good;
            lay_out(good.path(), kind, c);
            const test::Ran good_run = [&] {
                const test::InFolder there(good.path());
                return test::run_with(kind.args({"IN", "OUT"}), "n");
            }();
            const test::FolderState converted = test::folder_state(good.path());

            const test::Ran ran = [&] {
                const test::InFolder here(dir.path());
                fail_later(c.faults);
                test::Ran r = test::run_with(kind.args({"IN", "OUT"}), c.keys);
                fail_later({});
                return r;
            }();
            EXPECT_EQ(ran.status, c.status);
            EXPECT_EQ(ran.text, (c.after == After::set_in_place ? good_run.text : "") + c.text);
            EXPECT_EQ(ran.errors, c.error);
            const test::FolderState after = test::folder_state(dir.path());
            if (c.after == After::as_it_was) {
                EXPECT_EQ(test::changes(before, after), "");
            } else {
                ASSERT_EQ(good_run.status, 0);
                EXPECT_EQ(test::changes(converted, after), "");
                // The earlier files were others, so that a replaced one shows.
                for (const std::string& f : kind.set) EXPECT_NE(before.at(f), converted.at(f)) << f;
            }
        }
    }
}

TEST(AllOrNothing, AnEarlierCopyThatCannotBeRemovedIsSaidAndTheRunStandsAsItWent)
{
    // The new set is in place when the earlier copies go: a removal that
    // fails leaves that copy, under the name the line gives.
    const Kind kind = sixteen();
    const Case c{};
    test::TempDir dir;
    lay_out(dir.path(), kind, c);
    const test::InFolder here(dir.path());
    IoFaults faults;
    faults.remove = 1;
    fail_later(faults);
    const test::Ran ran = test::run_with({"IN", "OUT"}, "n");
    fail_later({});
    EXPECT_EQ(ran.status, 0);
    const std::string prefix = "graflip: OUT.plt: its earlier copy ";
    ASSERT_EQ(ran.errors.substr(0, prefix.size()), prefix) << ran.errors;
    const std::string left = ran.errors.substr(prefix.size(), ran.errors.find(' ', prefix.size()) - prefix.size());
    EXPECT_EQ(ran.errors, prefix + left + " could not be removed: " + reason(EIO) + "; remove it by hand\n");
    EXPECT_TRUE(test::file_exists(left)) << left;
    EXPECT_EQ(test::read_file(left), test::read_file("EARLIER.plt.kept"));
}

}  // namespace
}  // namespace graflip
