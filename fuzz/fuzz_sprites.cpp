// Whole runs of graflip-sprites on options and a sheet cut from arbitrary
// bytes.
//
// The input:
//   byte 0   bits 0 to 2 how many options follow; bit 3 OUTPUT is the
//            folder (the files named after the sheet), else OUT; bit 4 the
//            sheet is sprite-sheet.png (a name that is cut), else SHEET.png;
//            bit 5 an earlier set of files is there under the output name;
//            bit 6 "--" before the names; bit 7 the earlier OUTPUT.BAS is
//            the user's own, not one graflip-sprites wrote
//   then     each option: a byte whose low 3 bits choose it, then the bytes
//            its value takes (add_option has the table)
//   then     the bytes of each --palette file, in order
//   then     the sheet: the rest, any picture
// Each input runs sprites_run in-process in a fresh folder. Afterwards:
//   - the exit status is 0, 1 or 2, and every line on standard error is
//     the program's;
//   - no temporary file is left, nor an earlier file moved aside;
//   - a refused run changed nothing in the folder, and said why; a run
//     onto an OUTPUT.BAS of the user's is refused;
//   - a run that answered 0 wrote its whole set and nothing else: OUTPUT.plt
//     (of a screen's 2, 4, 16 or 256 colours; 49 or 769 bytes, as -16 or
//     -256 asks), OUTPUT.BAS, and OUTPUT.BSV or
//     OUTPUT1.BSV to OUTPUTn.BSV (n at most 9, the name cut to 7), each a
//     BSAVE file whose length is its bytes, an even number up to 65534; the
//     program BLOADs every one of them.
// Crashes, leaks and undefined behaviour are the sanitizers' to find.
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "format/ascii_case.h"
#include "format/palette_file.h"
#include "format/screen_mode.h"
#include "scratch_folder.h"
#include "sprites/sprite_program.h"
#include "sprites/sprites.h"

namespace {

using graflip::ascii_upper;
using namespace graflip::fuzz;

// Cell sides: small and odd ones, one past each screen's height and width,
// and 0, which the command line refuses.
constexpr std::array<int, 16> sides = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 32, 33, 201, 641, 0};
constexpr std::array<int, 8> gaps = {0, 1, 2, 3, 5, 8, 16, 32768};

struct Command {
    std::vector<std::string> options;
    std::vector<unsigned> palette_lengths;  // of the --palette files, in order
    const graflip::ScreenMode* mode = nullptr;  // the screen asked for, if one is
    bool both_modes = false;                    // two screens asked for
};

std::string hex(uint8_t b)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[b >> 4], digits[b & 15]};
}

// One option from the table, its value from the bytes behind it (the
// choice is the low 3 bits of a byte):
//   0 -16, 1 -256; where the choice's byte has bit 7 set, --screen=N
//     instead, N the screen of bits 3 to 5 in the table's order
//   2 --cell=WxH, W and H from `sides` by the two halves of the next byte
//   3 --cell=WxH, W and H the next two bytes plus 1
//   4 --gap=N, N from `gaps` by the next byte's low 3 bits
//   5 --count=N, N the next byte (0 is refused)
//   6 --key=RRGGBB, the next three bytes
//   7 --palette=FILE, the next two bytes the length of the file (cut from
//     behind the options, PAL1.plt, PAL2.plt, ...); 0xFFFF the sheet itself
// and where the choice's byte has bit 7 set, 2 is --frames instead and 3
// --delay=N, N the next two bytes (0 is refused). The sheet may be an
// animated GIF, whose frames are taken.
void add_option(Cutter& in, Command& c, const ScratchFolder& dir, const std::string& sheet)
{
    const uint8_t chosen = in.byte();
    const uint8_t choice = chosen & 7;
    if (chosen & 0x80 && choice == 2) {
        c.options.push_back("--frames");
        return;
    }
    if (chosen & 0x80 && choice == 3) {
        c.options.push_back("--delay=" + std::to_string(in.word()));
        return;
    }
    switch (choice) {
    case 0:
    case 1: {
        const graflip::ScreenMode* mode = chosen & 0x80 ? graflip::all_screens[chosen >> 3 & 7]
                                          : choice == 0   ? &graflip::screen_12
                                                          : &graflip::screen_13;
        c.both_modes = c.both_modes || (c.mode && c.mode != mode);
        c.mode = mode;
        c.options.push_back(chosen & 0x80 ? "--screen=" + std::to_string(mode->screen) : std::string(mode->alias));
        break;
    }
    case 2: {
        const uint8_t b = in.byte();
        c.options.push_back("--cell=" + std::to_string(sides[b & 15]) + "x" + std::to_string(sides[b >> 4]));
        break;
    }
    case 3: {
        const int w = in.byte() + 1;
        const int h = in.byte() + 1;
        c.options.push_back("--cell=" + std::to_string(w) + "x" + std::to_string(h));
        break;
    }
    case 4:
        c.options.push_back("--gap=" + std::to_string(gaps[in.byte() & 7]));
        break;
    case 5:
        c.options.push_back("--count=" + std::to_string(in.byte()));
        break;
    case 6: {
        const uint8_t r = in.byte(), g = in.byte(), b = in.byte();
        c.options.push_back("--key=" + hex(r) + hex(g) + hex(b));
        break;
    }
    default: {
        const unsigned length = in.word();
        if (length == 0xFFFF) {
            c.options.push_back("--palette=" + sheet);
            break;
        }
        c.palette_lengths.push_back(length);
        c.options.push_back("--palette=" + (dir / ("PAL" + std::to_string(c.palette_lengths.size()) + ".plt")));
        break;
    }
    }
}

bool is_bsave_of_arrays(const std::string& f)
{
    if (f.size() < 7 || static_cast<unsigned char>(f[0]) != 0xFD || word_at(f, 1) != 0xA000 || word_at(f, 3) != 0)
        return false;
    const size_t length = word_at(f, 5);
    return length == f.size() - 7 && length > 0 && length % 2 == 0 && length <= 65534;
}

bool contains_ignoring_case(std::string_view text, std::string_view part)
{
    return ascii_upper(text).find(ascii_upper(part)) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Cutter in(data, size);
    const uint8_t setup = in.byte();
    const bool into_folder = setup & 8;
    const bool long_sheet_name = setup & 16;
    const bool earlier_set = setup & 32;
    const bool users_program = setup & 128;
    const bool dashes = setup & 64;

    ScratchFolder dir;
    const std::string sheet = dir / (long_sheet_name ? "sprite-sheet.png" : "SHEET.png");
    Command command;
    for (unsigned i = 0; i < (setup & 7u); ++i) add_option(in, command, dir, sheet);
    for (size_t i = 0; i < command.palette_lengths.size(); ++i)
        write_file(dir / ("PAL" + std::to_string(i + 1) + ".plt"), in.bytes(command.palette_lengths[i]));
    write_file(sheet, in.rest());

    // The output's name in the folder, as graflip-sprites forms it.
    const std::string base = into_folder ? (long_sheet_name ? "sprite-s" : "SHEET") : "OUT";
    const std::string cut = base.substr(0, 7);
    if (earlier_set) {
        for (const std::string& name : {base + ".BSV", cut + "1.BSV", cut + "2.BSV", base + ".plt"})
            write_file(dir / name, "an earlier file\n");
        write_file(dir / (base + ".BAS"), users_program ? std::string("PRINT \"my game\"\r\n")
                                                        : "' an earlier set\r\n" +
                                                              std::string(graflip::sprite_program_mark) +
                                                              "\r\n");
    }
    const Contents was = contents(dir.path());

    std::vector<std::string_view> args = {"graflip-sprites"};
    for (const std::string& o : command.options) args.push_back(o);
    if (dashes) args.push_back("--");
    args.push_back(sheet);
    const std::string output = into_folder ? dir.path() + "/" : dir / "OUT";
    args.push_back(output);

    std::ostringstream out, err;
    const int status = graflip::sprites::sprites_run(args, out, err).status;
    check(status == 0 || status == 1 || status == 2, "exit status");
    check(lines_of("graflip-sprites", err.str()), "a line on standard error without the program's name");

    const Contents is = contents(dir.path());
    check(no_hidden_file(is), "temporary file left");
    if (earlier_set && users_program) check(status != 0, "a run replaced a program of the user's");
    if (status != 0) {
        check(is == was, "a refused run changed the folder");
        check(!err.str().empty(), "a refusal without a word");
        return 0;
    }
    check(!command.both_modes, "a run with two screens asked for");

    // What the run wrote or replaced, and nothing else.
    Contents written;
    for (const auto& [name, bytes] : is) {
        const auto earlier = was.find(name);
        if (earlier == was.end() || earlier->second != bytes) written[name] = bytes;
    }
    for (const auto& [name, bytes] : was) check(is.count(name) == 1, "a run removed a file");
    check(written.count(base + ".plt") == 1 && written.count(base + ".BAS") == 1, "no palette file or program");
    const std::string& palette = written.at(base + ".plt");
    check(palette.size() == 7 || palette.size() == 13 || palette.size() == 49 || palette.size() == 769,
          "palette file size");
    if (command.mode)
        check(palette.size() == graflip::palette_file_size(static_cast<size_t>(command.mode->colours)),
              "a palette file of another size than the screen asked for has colours");

    std::vector<std::string> arrays;
    if (written.count(base + ".BSV")) arrays.push_back(base + ".BSV");
    else
        for (size_t i = 1; written.count(cut + std::to_string(i) + ".BSV"); ++i)
            arrays.push_back(cut + std::to_string(i) + ".BSV");
    check(arrays.size() == 1 ? arrays[0] == base + ".BSV" : arrays.size() >= 2 && arrays.size() <= 9,
          "array files of neither layout");
    check(written.size() == arrays.size() + 2, "a file written besides the set");
    const std::string& program = written.at(base + ".BAS");
    for (const std::string& name : arrays) {
        check(is_bsave_of_arrays(written.at(name)), "an array file that is not a BSAVE file of its bytes");
        check(contains_ignoring_case(program, "BLOAD \"" + name), "an array file the program does not BLOAD");
    }
    check(!out.str().empty(), "no report");
    return 0;
}
