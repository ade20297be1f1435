/*
 * Reads a BASIC program's text line by line and gathers its constants, delays, screen number and
 * background names, then builds the frames from them. The constants go into maps first, so their
 * order in the text does not matter. Whatever is needed and not found is noted in why, which must
 * be empty on entry: any text in it at the end makes the answer nothing.
 */
#include "preview/player_facts.h"

#include <charconv>
#include <map>

namespace graflip::preview {

namespace {

// A carriage return at the end goes too, so lines ending in CR LF compare like those ending in LF.
// The result is a view into the caller's text.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// substr() stops at the end of s, so an s shorter than start gives false.
bool starts_with(std::string_view s, std::string_view start)
{
    return s.substr(0, start.size()) == start;
}

// The whole number at the start of s (after spaces), or nothing.
std::optional<long> leading_number(std::string_view s)
{
    // from_chars skips no spaces itself. What follows the digits is ignored: "12, 5" gives 12, and
    // "-3" gives -3.
    s = trimmed(s);
    long value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end == s.data()) return std::nullopt;
    return value;
}

// The array that "' in SPRITES%()" or "' in SPRITES3%()" names, as a
// file's index.
std::optional<size_t> array_of(std::string_view comment)
{
    const size_t at = comment.find("SPRITES");
    if (at == std::string_view::npos) return std::nullopt;
    // 7 is the length of "SPRITES": what follows is "%" for index 0, or a number from 1 up, so
    // that "3%()" gives index 2.
    const std::string_view rest = comment.substr(at + 7);
    if (starts_with(rest, "%")) return 0;
    const std::optional<long> n = leading_number(rest);
    if (!n || *n < 1) return std::nullopt;
    return static_cast<size_t>(*n - 1);
}

}  // namespace

std::optional<PlayerFacts> read_player(std::string_view text, std::string& why)
{
    // std::less<> lets the maps be searched by any type that compares with a string.
    std::map<std::string, long, std::less<>> consts;
    std::map<std::string, size_t, std::less<>> arrays;  // FRMn -> its array
    PlayerFacts p;
    std::vector<int> delays;
    bool in_delays = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (starts_with(line, "CONST ")) {
            const size_t quote = line.find('\'');
            // 6 is the length of "CONST ". The body ends at the quote that begins a comment, so an
            // equals sign or comma in the comment is not taken for a constant.
            const std::string_view body = line.substr(6, quote == std::string_view::npos ? line.npos : quote - 6);
            // The comment speaks for the whole line: every name on it that is given with an equals
            // sign gets this array.
            const std::optional<size_t> array =
                quote == std::string_view::npos ? std::nullopt : array_of(line.substr(quote));
            for (std::string_view rest = body; !rest.empty();) {
                const size_t comma = rest.find(',');
                const std::string_view item = rest.substr(0, comma);
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
                const size_t equals = item.find('=');
                if (equals == std::string_view::npos) continue;
                const std::string name(trimmed(item.substr(0, equals)));
                // A value that does not begin with a number leaves the name undefined; a name
                // given twice keeps its last number.
                if (const std::optional<long> value = leading_number(item.substr(equals + 1))) consts[name] = *value;
                if (array) arrays[name] = *array;
            }
        } else if (starts_with(line, "SCREEN ") && p.screen == 0) {
            // A SCREEN statement counts until one gives a number other than 0; later ones are
            // passed over.
            p.screen = static_cast<int>(leading_number(line.substr(7)).value_or(0));
        } else if (starts_with(line, "DEF SEG = VARSEG(BACK%(0)): BLOAD \"")) {
            // 35 is the length of the start just matched, its opening quote included; the name
            // runs to the next quote, or to the line's end where there is none.
            const std::string_view name = line.substr(35);
            p.background.emplace_back(name.substr(0, name.find('"')));
        } else if (line == "FrameDelays:") {
            in_delays = true;
        } else if (in_delays && starts_with(line, "DATA ")) {
            // DATA ticks, milliseconds (and what follows them, a note).
            const size_t comma = line.find(',');
            // "DATA 2, 110" gives 110. A line without a second number is kept as -1, so the later
            // delays stay with their frames and the check at the end can name this one.
            const std::optional<long> ms =
                comma == std::string_view::npos ? std::nullopt : leading_number(line.substr(comma + 1));
            delays.push_back(static_cast<int>(ms.value_or(-1)));
        } else if (in_delays && !line.empty() && line.front() != '\'') {
            // Blank lines and comments do not end the delays; any other line that no branch above
            // took does, so DATA further on is not counted.
            in_delays = false;
        }
    }
    const auto value = [&](const std::string& name) -> std::optional<long> {
        const auto found = consts.find(name);
        return found == consts.end() ? std::nullopt : std::optional<long>(found->second);
    };
    const std::optional<long> count = value("FRMN");
    if (!count) {
        why = "it plays no frames: it has no CONST FRMN";
        return std::nullopt;
    }
    // A missing constant is noted and read as 0, so the caller can go on; the note for a later one
    // replaces it.
    const auto need = [&](const std::string& name) -> long {
        const std::optional<long> v = value(name);
        if (!v) why = "it has no CONST " + name;
        return v.value_or(0);
    };
    p.width = static_cast<int>(need("FRMW"));
    p.height = static_cast<int>(need("FRMH"));
    p.play_x = static_cast<int>(need("PLAYX"));
    p.play_y = static_cast<int>(need("PLAYY"));
    if (const std::optional<long> colour = value("BACKC")) p.colour = static_cast<int>(*colour);
    // Stops after the first frame that lacks a constant, so a large FRMN does not run on once the
    // answer is settled.
    for (long n = 0; n < *count && why.empty(); ++n) {
        const std::string name = "FRM" + std::to_string(n);
        PlayerFrame f;
        f.element = static_cast<size_t>(need(name));
        // The mask is optional: without FRMnM the frame keeps no_mask_element.
        if (const std::optional<long> mask = value(name + "M")) f.mask = static_cast<size_t>(*mask);
        f.x = static_cast<int>(need(name + "X"));
        f.y = static_cast<int>(need(name + "Y"));
        // A frame whose line names no array is taken to be in the first.
        f.file = arrays.count(name) ? arrays.find(name)->second : 0;
        // A frame past the last delay keeps 0 for now; the count check below then refuses the
        // program.
        if (static_cast<size_t>(n) < delays.size()) f.ms = delays[static_cast<size_t>(n)];
        p.frames.push_back(f);
    }
    if (why.empty() && delays.size() != p.frames.size())
        why = "its DATA lines at FrameDelays give " + std::to_string(delays.size()) + " delays for " +
              std::to_string(p.frames.size()) + " frames";
    // Reached with an empty why only when the counts agree, so n is a frame's number too.
    for (size_t n = 0; n < delays.size() && why.empty(); ++n)
        if (delays[n] < 0) why = "its DATA line at FrameDelays for frame " + std::to_string(n) + " gives no milliseconds";
    if (why.empty() && p.screen == 0) why = "it has no SCREEN statement";
    if (!why.empty()) return std::nullopt;
    return p;
}

}  // namespace graflip::preview
