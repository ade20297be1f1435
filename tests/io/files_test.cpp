// Input and output files: what opens, what is read, what is written, and
// how a failure ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "format/errors.h"
#include "io/input_file.h"
#include "io/output_file.h"
#include "support/temp_dir.h"

namespace graflip {
namespace {

TEST(InputFile, OnlyARegularFileOpens)
{
    test::TempDir dir;
    test::write_file(dir / "PIC.PCX", "0123456789");
    std::filesystem::create_directory(dir / "FOLDER.PCX");
    ASSERT_EQ(mkfifo((dir / "PIPE.PCX").c_str(), 0600), 0);  // opening must not wait for a writer
    const struct {
        const char* name;
        InputFile::Opened opened;
    } cases[] = {
        {"PIC.PCX", InputFile::Opened::ok},
        {"MISSING.PCX", InputFile::Opened::missing},
        {"FOLDER.PCX", InputFile::Opened::not_readable},
        {"PIPE.PCX", InputFile::Opened::not_readable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputFile in;
        EXPECT_EQ(in.open(dir / c.name), c.opened);
    }
}

TEST(InputFile, ReadsForwardsAndAtAnOffsetWithoutMoving)
{
    test::TempDir dir;
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 251);  // more than one buffer
    test::write_file(dir / "data", bytes);
    InputFile in;
    ASSERT_EQ(in.open(dir / "data"), InputFile::Opened::ok);
    EXPECT_EQ(in.size(), bytes.size());

    uint8_t front[5];
    EXPECT_EQ(in.read(front, 5), 5u);
    EXPECT_EQ(std::string(front, front + 5), bytes.substr(0, 5));
    uint8_t tail[768];
    ASSERT_TRUE(in.read_at(bytes.size() - 768, tail, 768));
    EXPECT_EQ(std::string(tail, tail + 768), bytes.substr(bytes.size() - 768));
    EXPECT_FALSE(in.read_at(bytes.size() - 767, tail, 768));  // past the end

    // The forward position is where it was.
    std::string rest;
    for (int b; (b = in.get()) >= 0;) rest += static_cast<char>(b);
    EXPECT_TRUE(rest == bytes.substr(5));
    EXPECT_TRUE(in.ended());
    EXPECT_FALSE(in.failed());
}

TEST(OutputFile, ReplacesALongerFileWhole)
{
    test::TempDir dir;
    test::write_file(dir / "OUT.SV1", std::string(100000, 'x'));
    OutputFile f(dir / "OUT.SV1", Error::open_image);
    f.write("abc");
    f.fill(0, 70000);  // more than its buffer
    f.copy(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("de"), 2));
    f.close();
    EXPECT_TRUE(test::read_file(dir / "OUT.SV1") == "abc" + std::string(70000, '\0') + "de");
}

TEST(OutputFile, ThatCannotBeCreatedEndsTheRunWithItsCallersError)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir / "OUT.plt");
    for (const Error error : {Error::open_image, Error::open_palette, Error::open_example}) {
        try {
            OutputFile f(dir / "OUT.plt", error);
            ADD_FAILURE() << "created";
        } catch (const RunEnded& e) {
            EXPECT_EQ(e.code, error);
        }
    }
}

TEST(OutputFile, AWriteThatFailsEndsTheRun)
{
    // /dev/full takes the open and refuses every write: on the last drain,
    // at close(), or as soon as the buffer is full.
    for (const size_t bytes : {size_t{10}, size_t{200000}}) {
        SCOPED_TRACE(bytes);
        try {
            OutputFile f("/dev/full", Error::open_image);
            f.fill(1, bytes);
            f.close();
            ADD_FAILURE() << "written";
        } catch (const RunEnded& e) {
            EXPECT_EQ(e.code, Error::write_failed);
        }
    }
}

}  // namespace
}  // namespace graflip
