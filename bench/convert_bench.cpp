// Conversions in-process, on pictures written by real encoders, counted in
// decoded picture bytes per second:
//   Decode*   the decoder and the image writer alone, the PCX data from
//             memory and the image files into memory;
//   Convert*  whole runs of graflip, files written to a scratch folder
//             (ConvertPut*: with --put, the picture as PUT arrays).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/quiet_console.h"
#include "conversion/image_writer.h"
#include "conversion/rle_decoder.h"
#include "format/bsave.h"
#include "format/pcx_header.h"
#include "graflip/run.h"
#include "io/byte_buffers.h"

namespace {


// An image file in memory: a buffer that starts again when it is full.
class MemorySink final : public graflip::ByteSink {
public:
    // buf_, size_ and used_ are the base class's view of the buffer. bytes_ is sized once here and
    // must not be resized later, because buf_ keeps pointing into it.
    MemorySink() : bytes_(64 * 1024)
    {
        buf_ = bytes_.data();
        size_ = bytes_.size();
    }
    void reset() { used_ = 0; }

private:
    // Rewinding drops what was gathered, and the next bytes go over the same 64 KiB, so no file
    // output enters the timing.
    void drain() override { used_ = 0; }
    std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> fixture(const char* name)
{
    std::ifstream in(std::string(GRAFLIP_FIXTURES "/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file is read and its header parsed before the loop, so the time covers decoding and image
// writing alone.
void decode(benchmark::State& state, const char* name)
{
    const std::vector<uint8_t> file = fixture(name);
    const graflip::PcxHeader header =
        graflip::parse_pcx_header(std::span<const uint8_t, graflip::pcx_header_size>(file.data(), graflip::pcx_header_size));
    // The mode is dereferenced unchecked, so a fixture used here must be a picture whose header
    // gives a screen mode.
    const graflip::ScreenMode& mode = *graflip::test_pcx_header(header).mode;
    const graflip::BsaveLayout layout = graflip::bsave_layout(header.height(), mode);
    const std::span<const uint8_t> data(file.data() + graflip::pcx_header_size, file.size() - graflip::pcx_header_size);

    // Room for up to four image files. Only the first image_files() sinks are handed to the
    // writer, so that count must not exceed four.
    std::array<MemorySink, 4> sinks;
    std::vector<graflip::ByteSink*> files;
    for (size_t i = 0; i < mode.image_files(); ++i) files.push_back(&sinks[i]);
    uint64_t decoded = 0;
    for (auto _ : state) {
        for (MemorySink& s : sinks) s.reset();
        // Source and writer are built anew in each pass so that it starts at the first data byte;
        // building them is part of the time.
        graflip::MemorySource source(data);
        graflip::ImageWriter writer(files, mode, header.bytes_per_line, layout, header.width());
        decoded += graflip::decode_picture(source, writer, [] {});
        // Makes the compiler treat the sinks' memory as read, so that the writes into it are not
        // optimised away.
        benchmark::ClobberMemory();
    }
    // decoded is already the sum over all passes, so it is not multiplied by the iterations as in
    // convert.
    state.SetBytesProcessed(static_cast<int64_t>(decoded));
}

std::string scratch_folder()
{
    // mkdtemp puts the chosen name over the six X's in place, so pattern itself becomes the
    // folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "graflip-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// A whole run; `put`: with --put, the picture as PUT arrays.
void convert(benchmark::State& state, const char* name, int64_t decoded_bytes, bool put = false)
{
    const std::string folder = scratch_folder();
    std::filesystem::copy_file(std::string(GRAFLIP_FIXTURES "/") + name, folder + "/PIC.PCX");
    const std::string input = folder + "/PIC";
    const std::string output = folder + "/OUT";
    // The views point into input and output, which must outlive args. --put goes in at index 1,
    // after the program's name and before the file names.
    std::vector<std::string_view> args = {"graflip", input, output};
    if (put) args.insert(args.begin() + 1, "--put");
    graflip::QuietConsole con;
    for (auto _ : state) {
        // Every pass uses the same two names, so passes after the first meet the output of the one
        // before.
        if (graflip::run(args, con).status != 0) state.SkipWithError("conversion failed");
    }
    state.SetBytesProcessed(state.iterations() * decoded_bytes);
    std::filesystem::remove_all(folder);
}

void BM_Decode640x480x16(benchmark::State& state)
{
    decode(state, "c16-640x480.pcx");
}

void BM_Decode320x200x256(benchmark::State& state)
{
    decode(state, "c256-320x200-im.pcx");
}

void BM_Convert640x480x16(benchmark::State& state)
{
    // 80 bytes a row in each of 4 planes, times 480 rows: 153,600 bytes a run.
    convert(state, "c16-640x480.pcx", 640 / 8 * 4 * 480);
}

void BM_Convert320x200x256(benchmark::State& state)
{
    // One byte a pixel: 64,000 bytes a run.
    convert(state, "c256-320x200-im.pcx", 320 * 200);
}

void BM_ConvertPut640x480x16(benchmark::State& state)
{
    // The same byte count as without --put, so the two rates can be compared directly.
    convert(state, "c16-640x480.pcx", 640 / 8 * 4 * 480, true);
}

void BM_ConvertPut320x200x256(benchmark::State& state)
{
    convert(state, "c256-320x200-im.pcx", 320 * 200, true);
}

}  // namespace

BENCHMARK(BM_Decode640x480x16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode320x200x256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Convert640x480x16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Convert320x200x256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertPut640x480x16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvertPut320x200x256)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
