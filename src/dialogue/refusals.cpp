/*
 * Words the text a user reads when a picture is missing or its header fails the tests.
 * header_refusal maps an error code to a Kind and has header_fault_text parse the same header
 * bytes again to say what was found. missing_input_refusal works from names instead, and has
 * picture_instead look on disk for a picture that could be converted. Its commands pass through
 * shell_word, and so shell_quoted, so that they can be pasted. The text is returned, not printed.
 */
#include "dialogue/refusals.h"

#include <cstring>

#include "console/text.h"
#include "dialogue/mode_texts.h"
#include "format/hex.h"
#include "io/paths.h"

namespace graflip {

namespace {

// "1 bit in 4 planes": a PCX's layout.
std::string bits_and_planes(int bits, int planes)
{
    return std::to_string(bits) + (bits == 1 ? " bit in " : " bits in ") + std::to_string(planes) +
           (planes == 1 ? " plane" : " planes");
}

std::string bits_and_planes(const PcxHeader& h)
{
    return bits_and_planes(h.bits_per_pixel, h.nplanes);
}

std::string size_of(const PcxHeader& h)
{
    // The window's bounds are inclusive, hence the + 1: x from 0 to 319 is 320 pixels wide.
    return size_text(h.width_less_one() + 1, h.height_less_one() + 1);
}

// What another kind of file than a PCX usually begins with.
std::string other_format(std::span<const uint8_t> b)
{
    // Compares without a length check, so b must hold at least the longest mark, 4 bytes;
    // header_fault_text passes a whole header. strlen gives the right length because no mark holds
    // a zero byte.
    const auto starts = [&](const char* magic) { return std::memcmp(b.data(), magic, std::strlen(magic)) == 0; };
    if (starts("\x89PNG")) return "a PNG picture";
    if (starts("GIF8")) return "a GIF picture";
    if (starts("\xFF\xD8\xFF")) return "a JPEG picture";
    if (starts("BM")) return "a BMP picture";
    if (starts("P1") || starts("P2") || starts("P3") || starts("P4") || starts("P5") || starts("P6"))
        return "a netpbm picture";
    // Empty means that the bytes match no mark here; header_fault_text then gives general advice
    // in place of a format's name.
    return {};
}

}  // namespace

// The prefix goes on before the quoting, so it ends up inside the quotes: outside Windows, -a b
// becomes './-a b'.
std::string shell_word(std::string_view name)
{
    // A name that begins with '-' would be taken for an option.
    return shell_quoted((!name.empty() && name[0] == '-' ? "./" : "") + std::string(name));
}

std::string shell_quoted(std::string_view word_given)
{
    const std::string word(word_given);
    // Lists what may stay bare, so whatever is not listed brings quotes: a space, a backslash, or
    // a byte of a UTF-8 letter.
    const auto plain = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view("_-.,/+@%:=").find(c) != std::string_view::npos;
    };
    // An empty word must be quoted, or the shell would see no argument at all; the loop below has
    // no character in it to object to.
    bool quote = word.empty() || word[0] == '~' || word[0] == '#';
    for (const char c : word) quote = quote || !plain(c);
    if (!quote) return word;
#ifdef _WIN32
    // A Command Prompt and PowerShell both take a name in double quotes,
    // which no Windows name holds.
    // Built in steps, which MinGW's g++ 12 takes without a false -Wrestrict.
    std::string in_quotes(1, '"');
    in_quotes += word;
    in_quotes += '"';
    return in_quotes;
#else
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the word closes the string, adds
    // an escaped quote and opens the string again: it's becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

namespace {

// The picture beside a missing input that graflip-import would read: the
// name given, or that name with a picture's extension; empty when none.
std::string picture_instead(std::string_view input_arg)
{
    const std::string given(input_arg);
    // The name as typed may be a file even though the input is missing, because graflip looks for
    // a .PCX: PHOTO.PNG may be there while PHOTO.PCX is not.
    if (!given.empty() && exists(given) && !is_directory(given)) return given;
    const std::string stem = without_extension(input_arg);
    // The argument has no name after its folder, as in "pics/"; going on would look for a file
    // called just ".png".
    if (stem.size() == last_part_start(input_arg)) return {};
    // The order decides which picture is offered when several share the stem: a .png comes before
    // a .jpg.
    for (const char* extension : {".png", ".jpg", ".jpeg", ".gif", ".bmp", ".tga", ".ppm", ".pgm"}) {
        const std::string found = find_ignoring_case(stem + extension);
        if (exists(found) && !is_directory(found)) return found;
    }
    return {};
}

}  // namespace

std::string missing_input_refusal(const Names& names, std::string_view input_arg)
{
    const std::string long_name = long_input_name(input_arg);
    std::string why = names.input + ": no such file";
    // The two names are equal when cutting changed nothing; then one name was tried, and the
    // message mentions only that one.
    if (long_name != names.input)
        why += ", nor " + long_name + " (graflip adds .PCX to the name given, cut at its first '.' and after 8 "
                                      "characters, or else to the whole name)";
    else
        why += " (graflip adds .PCX to the name given, which it cuts at its first '.' and after 8 characters)";
    const std::string picture = picture_instead(input_arg);
    if (picture.empty()) return why;
    // graflip-import's PCX beside the picture, under a name graflip reads:
    // in the picture's folder where an output name may have it, else here.
    const size_t start = last_part_start(picture);
    const std::string_view last = std::string_view(picture).substr(start);
    // With no '.' in the name, find gives npos and substr takes the whole last part. Only what
    // precedes the first '.' counts, so a.b.png is named from "a".
    const std::string name = dos_name_like(last.substr(0, last.find('.')));
    const std::string folder = picture.substr(0, start);
    const std::string base = output_name_fault(folder + name).empty() ? folder + name : name;
    // graflip-import is given the base with .PCX, and graflip the base alone, since it adds the
    // extension itself. The extension is joined on before quoting, so that it lies within the
    // quotes.
    return why + "; " + picture + " is there: graflip-import " + shell_word(picture) + " " + shell_word(base + ".PCX") +
           " makes a PCX of it, then graflip " + shell_word(base) + " " + shell_word(names.output_base);
}

namespace {

// Why the header tests refuse the picture, in words.
std::string header_fault_text(Error code, const std::string& file, std::span<const uint8_t, pcx_header_size> bytes,
                              const ScreenMode* asked)
{
    const PcxHeader h = parse_pcx_header(bytes);
    const std::string name = file + ": ";
    switch (code) {
    case Error::not_pcx: {
        const std::string other = other_format(bytes);
        return name + "its first byte is " + hex_byte(h.manufacturer) + ", not " + hex_byte(pcx_manufacturer) +
               " as in every PCX file" +
               (other.empty() ? "; graflip-import makes a PCX of a picture in another format"
                              : "; it looks like " + other + ": graflip-import makes a PCX of it");
    }
    case Error::wrong_type: {
        // The screens that show its layout, and how to make one for the
        // screen asked for (or those taken without --screen).
        const std::vector<const ScreenMode*> screens = screens_for_picture(h.bits_per_pixel, h.nplanes);
        std::string why = name + bits_and_planes(h);
        if (asked)
            why += ", which SCREEN " + std::to_string(asked->screen) + " cannot show (it takes " +
                   bits_and_planes(asked->bits_per_pixel, asked->planes) + ")";
        if (!screens.empty()) {
            why += "; ";
            // Commas between the screens and "or" before the last: three read as "A, B or C", two
            // as "A or B".
            for (size_t i = 0; i < screens.size(); ++i)
                why += (i == 0 ? "" : i + 1 == screens.size() ? " or " : ", ") + screen_option_text(*screens[i]);
            why += " takes it";
            if (!asked) why += " (graflip --screen=N PICTURE OUTPUT)";
        } else if (!asked) {
            why += "; graflip converts 1 bit in 4 planes (16 colours) and 8 bits in 1 plane (256 colours)";
        }
        return why + (asked ? "; graflip-import " + screen_option_text(*asked) + " makes a PCX for SCREEN " +
                                  std::to_string(asked->screen)
                            : "; graflip-import -16 or -256 makes one of it");
    }
    case Error::too_wide:
    case Error::too_tall: {
        // Only a picture of a screen's layout is too wide or too tall.
        const ScreenMode& mode = asked ? *asked : *mode_for_picture(h.bits_per_pixel, h.nplanes);
        std::string why = name + bits_and_planes(h) + ", " + size_of(h) + "; ";
        why += asked ? "SCREEN " + std::to_string(mode.screen) + " shows at most " + size_text(mode.width, mode.rows)
                     : "a " + picture_kind(mode) + " picture is at most " + size_text(mode.width, mode.rows);
        why += "; graflip-import ";
        // Offers the largest screen first, as it keeps more of the picture, but not when the
        // picture's own mode is that screen: the same option would then be offered twice.
        if (!asked && mode.screen != largest_screen.screen) {
            why += screen_option_text(largest_screen) + " makes a " + picture_kind(largest_screen) + " PCX of it (up to " +
                   size_text(largest_screen.width, largest_screen.rows) + "), ";
        }
        return why + screen_option_text(mode) + " scales it to fit";
    }
    case Error::damaged_header:
        // The code does not say which field is damaged, so the fields are tested again: width,
        // then height. If both windows run forwards, the row length is what remains, and the last
        // return reports it.
        if (h.width_less_one() < 0)
            return name + "its picture window runs from x " + std::to_string(h.xmin) + " to " +
                   std::to_string(h.xmax) + ", right to left; the header is damaged";
        if (h.height_less_one() < 0)
            return name + "its picture window runs from y " + std::to_string(h.ymin) + " to " +
                   std::to_string(h.ymax) + ", bottom to top; the header is damaged";
        return name + "its rows are " + std::to_string(h.bytes_per_line) +
               " bytes long, and a row has at least 1; the header is damaged";
    default:
        return name + std::string(message(code));
    }
}

}  // namespace

Fault header_refusal(Error code, const std::string& file, std::span<const uint8_t, pcx_header_size> bytes,
                     const ScreenMode* asked)
{
    // Follows the cases of header_fault_text. A code added there needs its Kind here too, or the
    // fault comes out as refused whatever its text says.
    const Kind kind = code == Error::not_pcx      ? Kind::not_pcx
                      : code == Error::wrong_type ? Kind::wrong_layout
                      : code == Error::too_wide   ? Kind::too_wide
                      : code == Error::too_tall   ? Kind::too_tall
                      : code == Error::damaged_header ? Kind::damaged
                                                      : Kind::refused;
    return Fault{Subject::input, kind, file, header_fault_text(code, file, bytes, asked)};
}

}  // namespace graflip
