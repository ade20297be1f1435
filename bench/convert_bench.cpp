// Whole conversions in-process, on pictures written by real encoders:
// decoded picture bytes per second, files written to a scratch folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "graflip/run.h"

namespace {

// Shows nothing; every question finds its input ended.
class QuietConsole final : public graflip::Console {
public:
    void print(std::string_view) override {}
    int read_key() override { return end_of_input; }
};

std::string scratch_folder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "graflip-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void convert(benchmark::State& state, const char* fixture, int64_t decoded_bytes)
{
    const std::string folder = scratch_folder();
    std::filesystem::copy_file(std::string(GRAFLIP_FIXTURES "/") + fixture, folder + "/PIC.PCX");
    const std::string input = folder + "/PIC";
    const std::string output = folder + "/OUT";
    const std::vector<std::string_view> args = {"graflip", input, output};
    QuietConsole con;
    for (auto _ : state) {
        if (graflip::run(args, con) != 0) state.SkipWithError("conversion failed");
    }
    state.SetBytesProcessed(state.iterations() * decoded_bytes);
    std::filesystem::remove_all(folder);
}

void BM_Convert640x480x16(benchmark::State& state)
{
    convert(state, "c16-640x480.pcx", 640 / 8 * 4 * 480);
}

void BM_Convert320x200x256(benchmark::State& state)
{
    convert(state, "c256-320x200-im.pcx", 320 * 200);
}

}  // namespace

BENCHMARK(BM_Convert640x480x16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Convert320x200x256)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
