// Input and output files: what opens, what is read, what is written, and
// how a failure ends the run.
#include <gtest/gtest.h>

#include "format/errors.h"

#include <filesystem>
#include <map>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "format/errors.h"
#include "io/input_file.h"
#include "io/file_set.h"
#include "io/paths.h"
#include "io/temporary_files.h"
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

// A set of files of one run, each written whole before the set is put in place.
std::string text_of(StagedFile& f, std::string_view text)
{
    f.write(text);
    f.finish();
    return std::string(text);
}

TEST(FileSet, ReplacesLongerFilesWhole)
{
    test::TempDir dir;
    test::write_file(dir / "OUT.SV1", std::string(100000, 'x'));
    {
        FileSet set;
        StagedFile& f = set.create(dir / "OUT.SV1", FileRole::image);
        f.write("abc");
        f.fill(0, 70000);  // more than its buffer
        f.copy(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("de"), 2));
        f.finish();
        EXPECT_EQ(test::file_size(dir / "OUT.SV1"), 100000);  // not yet
        set.put_in_place();
    }
    EXPECT_TRUE(test::read_file(dir / "OUT.SV1") == "abc" + std::string(70000, '\0') + "de");
    EXPECT_EQ(test::files_in(dir.path()), std::vector<std::string>{"OUT.SV1"});
}

TEST(FileSet, ThatCannotBeCreatedEndsTheRunWithItsCallersError)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir / "OUT.plt");
    const struct {
        FileRole role;
        Error code;
    } roles[] = {{FileRole::image, Error::open_image},
                 {FileRole::palette, Error::open_palette},
                 {FileRole::program, Error::open_example}};
    for (const auto& r : roles) {
        try {
            FileSet set;
            set.create(dir / "OUT.plt", r.role);
            ADD_FAILURE() << "created";
        } catch (const Fault& e) {
            EXPECT_EQ(graflip_error(e), r.code);
            EXPECT_EQ(e.line(), dir / "OUT.plt" + ": cannot create: Is a directory");
        }
    }
    try {
        FileSet set;
        set.create(dir / "no folder/OUT.plt", FileRole::palette);
        ADD_FAILURE() << "created";
    } catch (const Fault& e) {
        EXPECT_EQ(graflip_error(e), Error::open_palette);
    }
    EXPECT_EQ(test::files_in(dir.path()), std::vector<std::string>{"OUT.plt"});
}

// A set that is not put in place, whichever way the run ends, leaves the
// folder as it was; one whose rename fails puts back what it replaced.
TEST(FileSet, AllOrNothing)
{
    const struct {
        const char* what;
        IoFaults faults;
        bool replaced;
    } cases[] = {
        {"a write fails", {1, 0, 0}, false},
        {"the third write fails", {3, 0, 0}, false},
        {"a close fails", {0, 2, 0}, false},
        {"putting the first new file in place fails", {0, 0, 1}, false},
        {"putting the second new file in place fails", {0, 0, 2}, false},
        {"putting the third, which had no old file, in place fails", {0, 0, 3}, false},
        {"nothing fails", {}, true},
        // Without an exchange of names each old file gets a second name,
        // then the new one is renamed over it: one rename a file too.
        {"no exchange: putting the second new file in place fails", {0, 0, 2, true}, false},
        {"no exchange: putting the third in place fails", {0, 0, 3, true}, false},
        {"no exchange: nothing fails", {0, 0, 0, true}, true},
        // Without hard links either each old file is moved aside first.
        {"no hard links: moving the first old file aside fails", {0, 0, 1, true, true}, false},
        {"no hard links: putting the second new file in place fails", {0, 0, 4, true, true}, false},
        {"no hard links: putting the third in place fails", {0, 0, 5, true, true}, false},
        {"no hard links: nothing fails", {0, 0, 0, true, true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::write_file(dir / "A", "old a");
        test::write_file(dir / "B", "old b");
        std::string detail;
        try {
            FileSet set;
            std::vector<StagedFile*> files;
            for (const char* name : {"A", "B", "C"}) files.push_back(&set.create(dir / name, FileRole::image));
            fail_later(c.faults);
            for (StagedFile* f : files) text_of(*f, "new " + f->path().substr(f->path().size() - 1));
            set.put_in_place();
        } catch (const Fault& e) {
            EXPECT_EQ(graflip_error(e), Error::write_failed);
            detail = e.line();
        }
        fail_later({});
        if (c.replaced) {
            EXPECT_EQ(test::read_file(dir / "A"), "new A");
            EXPECT_EQ(test::read_file(dir / "C"), "new C");
            EXPECT_EQ(test::files_in(dir.path()), (std::vector<std::string>{"A", "B", "C"}));
        } else {
            EXPECT_NE(detail.find("No space left on device"), std::string::npos) << detail;
            EXPECT_EQ(test::read_file(dir / "A"), "old a");
            EXPECT_EQ(test::read_file(dir / "B"), "old b");
            EXPECT_EQ(test::files_in(dir.path()), (std::vector<std::string>{"A", "B"}));
        }
    }
}

// Where putting back fails too, an old file is left where the line says,
// under a temporary name, and not removed with the set.
TEST(FileSet, AnOldFileThatCannotBePutBackIsKept)
{
    if (!test::exchanges_work()) GTEST_SKIP() << "no exchange of names on this file system";
    test::TempDir dir;
    test::write_file(dir / "A", "old a");
    test::write_file(dir / "B", "old b");
    std::string detail;
    try {
        FileSet set;
        StagedFile& a = set.create(dir / "A", FileRole::image);
        StagedFile& b = set.create(dir / "B", FileRole::image);
        text_of(a, "new A");
        text_of(b, "new B");
        fail_later({0, 0, 2, false, false, true});  // B's exchange, and A's back
        set.put_in_place();
    } catch (const Fault& e) {
        detail = e.line();
    }
    fail_later({});
    const size_t see = detail.find("could not all be put back, see ");
    ASSERT_NE(see, std::string::npos) << detail;
    const std::string kept = detail.substr(see + 31);
    EXPECT_EQ(test::read_file(kept), "old a");
    EXPECT_EQ(test::read_file(dir / "A"), "new A");
    EXPECT_EQ(test::read_file(dir / "B"), "old b");
}

// Between any two steps of putting a set in place (an exchange of names,
// a second name given to an old file, a rename) each name holds its old
// file or its new one, whole: never nothing, never a part. Then only the
// new files are left.
TEST(FileSet, ANameIsNeverMissingWhileTheSetGoesInPlace)
{
    const struct {
        const char* what;
        IoFaults faults;
        int steps;
    } ways[] = {
        {"names exchanged", {}, 3},                        // A and B exchanged, C renamed
        {"a second name, then a rename", {0, 0, 0, true}, 5},  // a link and a rename each for A and B
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        test::TempDir dir;
        const std::map<std::string, std::pair<std::string, std::string>> names = {
            {"A", {"old a", std::string(70000, 'a')}}, {"B", {"old b, longer than the new", "b"}}, {"C", {"", "new c"}}};
        for (const auto& [name, contents] : names)
            if (!contents.first.empty()) test::write_file(dir / name, contents.first);
        int steps = 0;
        after_each_rename([&] {
            ++steps;
            for (const auto& [name, contents] : names) {
                const std::string now = test::file_exists(dir / name) ? test::read_file(dir / name) : "";
                EXPECT_TRUE(now == contents.second || (now == contents.first && (!now.empty() || name == "C")))
                    << name << " after step " << steps << " holds " << now.size() << " bytes";
            }
        });
        fail_later(way.faults);
        {
            FileSet set;
            for (const auto& [name, contents] : names) text_of(set.create(dir / name, FileRole::image), contents.second);
            set.put_in_place();
        }
        fail_later({});
        after_each_rename({});
        EXPECT_EQ(steps, way.steps);
        for (const auto& [name, contents] : names) EXPECT_TRUE(test::read_file(dir / name) == contents.second) << name;
        EXPECT_EQ(test::files_in(dir.path()), (std::vector<std::string>{"A", "B", "C"}));
    }
}

// The one handler of the ending signals: the cleanup first (the console's
// key wait puts the terminal back so), then every tracked file removed,
// then the end the signal gives; also while a key wait is going on.
char cleanup_marker[4096];
void mark_cleanup()
{
    const int fd = open(cleanup_marker, O_WRONLY | O_CREAT, 0600);
    if (fd >= 0) close(fd);
}

TEST(EndingSignals, RunTheCleanupRemoveTheTrackedFilesAndEndTheProcess)
{
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(sig));
        test::TempDir dir;
        const std::string temporary = dir / ".OUT.plt.1-0.tmp";
        std::snprintf(cleanup_marker, sizeof cleanup_marker, "%s", (dir / "cleaned").c_str());
        const pid_t pid = fork();
        if (pid == 0) {
            test::write_file(temporary, "half a file");
            if (!track_temporary(temporary)) _exit(1);
            set_ending_cleanup(mark_cleanup);
            raise(sig);
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_EQ(test::files_in(dir.path()), std::vector<std::string>{"cleaned"});
    }
}

}  // namespace
}  // namespace graflip
