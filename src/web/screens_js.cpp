// graflip_screens_js OUT: writes the web page's list of screens, screens.js,
// from the programs' own table (format/screen_mode.h), so that the page
// offers the screens the programs take and names them as they do. The main
// build runs it and hands the file to the page's em++ build
// (cmake/web.cmake).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "dialogue/mode_texts.h"
#include "format/palette_file.h"
#include "format/put_bands.h"
#include "format/screen_mode.h"

namespace graflip {
namespace {

// A JavaScript string of the text.
std::string js_string(std::string_view text)
{
    std::string q = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

std::string row_of(const ScreenMode& mode)
{
    const std::string number = std::to_string(mode.screen);
    std::string files;
    for (const std::string_view extension : mode.image_extensions) files += js_string(extension) + ", ";
    files += js_string(palette_extension);
    const std::string_view palette = card_palette_name(mode.card_colours);
    const std::string card = palette.empty() ? "null"
                                             : "{ palette: " + js_string(palette) + ", label: " +
                                                   js_string(card_colours_label(mode.card_colours)) + " }";
    // graflip --put's bands of a picture as large as the screen: the most
    // NAME.PU files a conversion for it writes.
    const size_t bands = put_bands(mode, mode.width, mode.rows, 0, 0).size();
    return "  {\n"
           "    screen: " + number + ",\n"
           "    name: " + js_string("SCREEN " + number) + ",\n"
           "    adapter: " + js_string(adapter_name(mode.adapter)) + ",\n"
           "    width: " + std::to_string(mode.width) + ",\n"
           "    height: " + std::to_string(mode.rows) + ",\n"
           "    colours: " + std::to_string(mode.colours) + ",\n"
           "    option: " + js_string("--screen=" + number) + ",\n"
           "    files: [" + files + "],\n"
           "    putBands: " + std::to_string(bands) + ",\n"
           "    cardColours: " + card + ",\n"
           "  },\n";
}

std::string screens_js()
{
    std::string js =
        "// The screens the page offers, one row each, as the programs take them,\n"
        "// written by the build from the programs' own table (graflip_screens_js):\n"
        "// a screen added there is offered here. `option` is what every program is\n"
        "// given for it, before the names (graflip, graflip-import, graflip-preview\n"
        "// and graflip-sprites all take --screen=N); `files` are the files a\n"
        "// conversion for it writes, after the output name, and `putBands` the\n"
        "// most PUT arrays (NAME.PU1 on) that graflip --put writes for it;\n"
        "// `adapter` the card it was made for; `cardColours`, where there is\n"
        "// one, graflip-import's --palette for the colours that card shows,\n"
        "// which GRAFLIP.BAS then sets with COLOR or PALETTE, without HUEUP.\n"
        "\"use strict\";\n"
        "const GRAFLIP_SCREENS = [\n";
    for (const ScreenMode* mode : all_screens) js += row_of(*mode);
    js += "];\n"
          "\n"
          "// The screen chosen when the page opens: the first that graflip takes a\n"
          "// picture for as it comes.\n"
          "const GRAFLIP_FIRST_SCREEN = " +
          std::to_string(default_screens().front()->screen) +
          ";\n"
          "\n"
          "// The row of a SCREEN number, or undefined.\n"
          "function graflipScreen(number) {\n"
          "  return GRAFLIP_SCREENS.find((row) => row.screen === number);\n"
          "}\n";
    return js;
}

}  // namespace
}  // namespace graflip

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: graflip_screens_js OUT\n", stderr);
        return 2;
    }
    // Written beside it and put in place whole, so that a build stopped
    // half-way leaves no cut file to be taken for a made one.
    const std::filesystem::path out = argv[1];
    std::filesystem::path unfinished = out;
    unfinished += ".tmp";
    {
        std::ofstream file(unfinished, std::ios::binary);
        file << graflip::screens_js();
        file.close();
        if (!file) {
            std::fprintf(stderr, "graflip_screens_js: %s: cannot write\n", unfinished.string().c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(unfinished, out, error);
    if (error) {
        std::fprintf(stderr, "graflip_screens_js: %s: %s\n", out.string().c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}
