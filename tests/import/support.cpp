#include "support.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "console/console.h"
#include "graflip/run.h"
#include "import/import.h"
#include "picture/read_picture.h"
#include "preview/preview.h"
#include "support/test_console.h"

namespace graflip::import::test {

namespace {

std::vector<std::string_view> views(const std::vector<std::string>& args)
{
    return {args.begin(), args.end()};
}

}  // namespace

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
    return picture::read_picture(output_base + "-shown.png");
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
