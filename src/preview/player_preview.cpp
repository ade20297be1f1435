/*
 * Reads the program among the found files and, where it is a player of frames, gathers what
 * showing it takes: the mode, the frames, the background and the paths of the files they came
 * from. A program that is no player gives back nothing and a reason, so the caller can show the
 * files another way. Once the program is known to be a player, trouble with its mode, palette or
 * files ends in fail() instead.
 */
#include "preview/player_preview.h"

#include <algorithm>

#include "format/fault.h"
#include "io/file_front.h"
#include "io/names.h"
#include "io/paths.h"
#include "preview/put_screen.h"

namespace graflip::preview {

namespace {

// The limit given to read_whole() for the program's text: 4 << 20 is 4,194,304 bytes.
constexpr size_t largest_program = 4 << 20;

std::string screen_name(const ScreenMode& mode)
{
    return "SCREEN " + std::to_string(mode.screen);
}

// The background the player draws: its picture's bands, beside it, or a
// colour.
Screen background_of(const ScreenMode& mode, const Found& found, const PlayerFacts& facts,
                     std::vector<std::string>& files)
{
    Screen s{mode.width, mode.rows, std::vector<uint8_t>(static_cast<size_t>(mode.width) * mode.rows, 0)};
    if (facts.background.empty()) {
        // A player that names neither a picture nor a colour plays over colour 0. The range check
        // comes before the cast to a byte: in a mode of 16 colours, 15 passes and 16 is refused.
        const int colour = facts.colour.value_or(0);
        if (colour < 0 || colour >= mode.colours)
            fail(Subject::input, Kind::refused, found.program,
                 found.program + " plays over colour " + std::to_string(colour) + ", which " + screen_name(mode) +
                     " has not");
        std::fill(s.colour.begin(), s.colour.end(), static_cast<uint8_t>(colour));
        return s;
    }
    // The bands are looked for beside the program, not in the current directory, so its folder is
    // put in front of each name.
    const std::string folder = found.program.substr(0, last_part_start(found.program));
    std::vector<std::string> bands;
    for (const std::string& name : facts.background) {
        std::string path = name;
        // The program names its files the DOS way; a backslash becomes the slash that the lookup
        // here needs.
        for (char& c : path)
            if (c == '\\') c = '/';
        path = find_ignoring_case(folder + path);
        if (!exists(path))
            fail(Subject::input, Kind::missing, path,
                 path + " is missing: " + found.program + " BLOADs it as a band of its background");
        bands.push_back(path);
    }
    std::string why;
    const std::optional<std::vector<PutArray>> arrays = read_put_arrays(mode, bands, why);
    if (!arrays) fail(Subject::input, Kind::refused, bands.front(), why);
    // The caller's list gets the bands too, after the frames' files already in it;
    // preview_player() keeps the PNG from replacing any of them.
    files.insert(files.end(), bands.begin(), bands.end());
    return put_screen(mode, *arrays);
}

}  // namespace

std::optional<Player> read_player_files(const Found& found, size_t palette_colours, const ScreenMode* asked,
                                        std::string& why)
{
    if (!found.sprites_program) {
        // The empty name is tested first, so exists() is only asked about a real one.
        why = found.program.empty() || !exists(found.program) ? "there is no " + found.base + ".BAS"
                                                              : found.program + " is no program of graflip-sprites'";
        return std::nullopt;
    }
    const FileFront program = read_whole(found.program, largest_program);
    // A view into program.bytes, not a copy: program has to stay alive while the text is being
    // read.
    const std::string_view text(reinterpret_cast<const char*>(program.bytes.data()), program.bytes.size());
    std::optional<PlayerFacts> facts = read_player(text, why);
    if (!facts) {
        why = found.program + " is no player of frames: " + why;
        return std::nullopt;
    }
    Player p;
    // A screen asked for on the command line wins over the one the program sets. The pointer can
    // be null only in the second case, and the check below ends the run there.
    p.mode = asked ? asked : mode_for_screen(facts->screen);
    if (!p.mode)
        fail(Subject::input, Kind::refused, found.program,
             found.program + " sets SCREEN " + std::to_string(facts->screen) + ", which the preview does not show");
    if (palette_colours != 0 && palette_colours != static_cast<size_t>(p.mode->colours))
        fail(Subject::input, Kind::refused, found.palette,
             found.palette + " holds " + std::to_string(palette_colours) + " colours, but the frames are " +
                 screen_name(*p.mode) + "'s, of " + std::to_string(p.mode->colours) + " colours");
    if (found.sprite_files.empty())
        fail(Subject::input, Kind::missing, found.bsv,
             found.bsv + " is missing: " + found.program + " plays the frames it holds");
    // The frames' files go in before background_of() appends the bands; assigning them afterwards
    // would drop the bands.
    p.files = found.sprite_files;
    p.frames = read_frames(*p.mode, *facts, found.sprite_files);
    p.background = background_of(*p.mode, found, *facts, p.files);
    // Moved only now, because read_frames() and background_of() above still read the facts.
    p.facts = std::move(*facts);
    return p;
}

std::vector<uint16_t> delays_in_hundredths(const std::vector<Frame>& frames)
{
    std::vector<uint16_t> delays;
    // Adding 5 before dividing rounds to the nearest hundredth: 14 ms gives 1, 15 ms gives 2. A
    // delay of 4 ms would give 0 and is raised to 1, and the upper bound is the most a uint16_t
    // holds.
    for (const Frame& f : frames) delays.push_back(static_cast<uint16_t>(std::clamp((f.ms + 5) / 10, 1, 65535)));
    return delays;
}

}  // namespace graflip::preview
