#include "support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "console/console.h"
#include "graflip/run.h"
#include "import/import.h"
#include "import/read_picture.h"
#include "preview/preview.h"
#include "support/test_console.h"

namespace graflip::import::test {

namespace {

std::vector<std::string_view> views(const std::vector<std::string>& args)
{
    return {args.begin(), args.end()};
}

}  // namespace

std::string fixture(const std::string& name)
{
    return std::string(GRAFLIP_IMPORT_FIXTURES) + "/" + name;
}

std::vector<uint8_t> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Picture read_pnm(const std::string& path)
{
    const std::vector<uint8_t> bytes = read_file(path);
    std::string head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(bytes.size(), 64)));
    std::istringstream s(head);
    std::string magic;
    int w = 0, h = 0, maxval = 0;
    s >> magic >> w >> h >> maxval;
    if ((magic != "P5" && magic != "P6") || maxval != 255) throw std::runtime_error(path + ": not a P5/P6 of 255");
    const auto start = static_cast<size_t>(s.tellg()) + 1;
    const size_t channels = magic == "P6" ? 3 : 1;
    Picture p{w, h, {}};
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); ++i) {
        const uint8_t* v = bytes.data() + start + i * channels;
        p.rgba.insert(p.rgba.end(), {v[0], v[channels / 2], v[channels - 1], 255});
    }
    return p;
}

TempDir::TempDir()
{
    std::string name = (std::filesystem::temp_directory_path() / "graflip_import_XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp");
    dir_ = name;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

Ran import(const std::vector<std::string>& args)
{
    std::vector<std::string> all{"graflip-import"};
    all.insert(all.end(), args.begin(), args.end());
    std::ostringstream out, err;
    const int status = import_run(views(all), out, err);
    return {status, out.str(), err.str()};
}

Picture convert_and_preview(const std::string& input_base, const std::string& output_base, std::string& why)
{
    graflip::test::TestConsole con;
    const std::vector<std::string> convert{"graflip", input_base, output_base};
    const int converted = graflip::run(views(convert), con);
    std::ostringstream out, err;
    const std::vector<std::string> show{"graflip-preview", output_base, output_base + "-shown.png"};
    const int shown = converted == 0 ? preview::preview_run(views(show), out, err) : -1;
    if (converted != 0 || shown != 0) {
        why = "graflip " + std::to_string(converted) + ": " + con.text + con.errors + "\ngraflip-preview " +
              std::to_string(shown) + ": " + err.str();
        return {};
    }
    return read_picture(output_base + "-shown.png");
}

Picture filled(int w, int h, std::array<uint8_t, 4> rgba)
{
    Picture p{w, h, {}};
    for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), rgba.begin(), rgba.end());
    return p;
}

void write_ppm(const Picture& picture, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        out.write(reinterpret_cast<const char*>(&picture.rgba[i]), 3);
}

}  // namespace graflip::import::test
