// A whole conversion against its floor, measured side by side:
//
//   graflip_side_by_side GRAFLIP FLOOR PICTURE.PCX [RUNS]
//
// In a scratch folder, converts PICTURE.PCX with GRAFLIP once to learn the
// sizes of the files it writes and of what it prints, then runs GRAFLIP and
// FLOOR (bench/floor.c, a C program doing the same input and output and
// nothing else) one after the other, RUNS times each (default 300),
// standard input and output /dev/null, and prints the median wall time of
// each and their ratio. Then the same for the start alone: `GRAFLIP
// --version` against FLOOR without arguments, which does nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program with its output to `out`; answers the wall time in µs.
double run(const std::vector<std::string>& args, const std::string& out)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::exit(1);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args[0].c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::micro>(end - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s GRAFLIP FLOOR PICTURE.PCX [RUNS]\n", argv[0]);
        return 2;
    }
    const std::string graflip = fs::absolute(argv[1]).string();
    const std::string floor = fs::absolute(argv[2]).string();
    const int runs = argc > 4 ? std::atoi(argv[4]) : 300;
    if (runs < 1) {
        std::fprintf(stderr, "%s: RUNS must be 1 or more\n", argv[0]);
        return 2;
    }

    std::string pattern = (fs::temp_directory_path() / "graflip-side-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path dir = pattern;
    fs::copy_file(argv[3], dir / "PIC.PCX");
    fs::current_path(dir);

    const std::vector<std::string> convert = {graflip, "PIC", "OUT"};
    run(convert, "printed");
    std::vector<std::string> copy = {floor, "PIC.PCX", std::to_string(fs::file_size("printed"))};
    for (const char* name : {"OUT.plt", "OUT.SV1", "OUT.SV2", "OUT.SV3", "OUT.SV4", "OUT.BSV"}) {
        if (!fs::exists(name)) continue;
        copy.push_back(std::string("FLOOR") + (name + 3));
        copy.push_back(std::to_string(fs::file_size(name)));
    }

    std::vector<double> converted, floored;
    for (int i = 0; i < runs; ++i) {
        converted.push_back(run(convert, "/dev/null"));
        floored.push_back(run(copy, "/dev/null"));
    }
    const std::vector<std::string> version = {graflip, "--version"}, nothing = {floor};
    std::vector<double> started, idle;
    for (int i = 0; i < runs; ++i) {
        started.push_back(run(version, "/dev/null"));
        idle.push_back(run(nothing, "/dev/null"));
    }
    fs::current_path("/");
    fs::remove_all(dir);
    const double a = median(converted), b = median(floored);
    std::printf("%s: graflip %.0f us, floor %.0f us, ratio %.2f (medians of %d runs each)\n",
                fs::path(argv[3]).filename().c_str(), a, b, a / b, runs);
    const double c = median(started), d = median(idle);
    std::printf("start: graflip --version %.0f us, a C program that does nothing %.0f us, ratio %.2f\n", c, d,
                c / d);
    return 0;
}
