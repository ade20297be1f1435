/*
 * Runs graflip-import, graflip and graflip-preview inside the test process, with their output
 * caught in strings, and compares the resulting screen with the picture expected on it. A test
 * usually writes a PPM, imports it to a PCX, has that converted and previewed as a PNG, and then
 * asks for the pixels that differ. The picture's place on the screen is worked out here
 * independently, so a change to graflip's centring must be matched here.
 */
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

// The views point into the strings of args, which must outlive the run that uses them.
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
    const int status = import_run(views(all), out, err).status;
    return {status, out.str(), err.str()};
}

// why is written only on failure, so callers pass it in empty and test it afterwards; the picture
// is then empty too. keys are the answers typed at graflip's console.
Picture convert_and_preview(const std::string& input_base, const std::string& output_base, std::string& why,
                            const std::string& screen, const std::string& keys)
{
    graflip::test::TestConsole con(keys);
    std::vector<std::string> convert{"graflip", input_base, output_base};
    std::vector<std::string> show{"graflip-preview", output_base, output_base + "-shown.png"};
    if (!screen.empty()) {
        convert.insert(convert.begin() + 1, screen);
        show.insert(show.begin() + 1, screen);
    }
    const int converted = graflip::run(views(convert), con).status;
    std::ostringstream out, err;
    // The preview needs the converted files, so it is skipped after a failed conversion, and -1 in
    // the message means it never ran.
    const int shown = converted == 0 ? preview::preview_run(views(show), out, err).status : -1;
    if (converted != 0 || shown != 0) {
        why = "graflip " + std::to_string(converted) + ": " + con.text + con.errors + "\ngraflip-preview " +
              std::to_string(shown) + ": " + err.str();
        return {};
    }
    return picture::read_picture(output_base + "-shown.png");
}

// Widens 6-bit levels to 8 bits: 21 becomes 85 and 63 becomes 255.
Rgb wide(Dac d)
{
    return {expand_level(d[0]), expand_level(d[1]), expand_level(d[2])};
}

namespace {

// Where graflip puts a picture of this width and height.
std::pair<int, int> placed(const ScreenMode& mode, int width, int height)
{
    const int line = ((width * mode.bits_per_pixel + 7) / 8 + 1) / 2 * 2;
    const int left_bytes = (mode.row_bytes - line + 1) / 2;
    return {left_bytes * 8 / mode.bits_per_pixel, (mode.rows - height) / 2};
}

}  // namespace

// Returns an empty string when all pixels agree, otherwise the places that differ, cut off after
// about 300 characters. Transparent pixels must show the border.
std::string screen_differences(const Picture& screen, const ScreenMode& mode, const Picture& picture, Rgb border)
{
    if (screen.width != mode.width || screen.height != mode.rows) return "not a whole screen";
    const auto [x0, y0] = placed(mode, picture.width, picture.height);
    std::string out;
    for (int y = 0; y < screen.height && out.size() < 300; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const bool inside = x >= x0 && x < x0 + picture.width && y >= y0 && y < y0 + picture.height;
            const uint8_t* in = inside ? picture.pixel(x - x0, y - y0) : nullptr;
            const Rgb want = in && !picture::transparent(in) ? Rgb{in[0], in[1], in[2]} : border;
            const uint8_t* got = screen.pixel(x, y);
            if (Rgb{got[0], got[1], got[2]} != want && out.size() < 300)
                out += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    return out;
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
    // PPM has no alpha, so the fourth byte of each pixel is dropped.
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        out.write(reinterpret_cast<const char*>(&picture.rgba[i]), 3);
}

}  // namespace graflip::import::test
