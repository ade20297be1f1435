// One run of graflip-preview, callable in-process.
//
//   graflip-preview [--] OUTPUT [PNG]
//
// Reads the files graflip wrote under OUTPUT (see sources.h), loads them
// as BLOAD would and writes the screen as an indexed PNG, by default to
// OUTPUT cut as graflip cuts it, plus ".png".
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/run_result.h"
#include "format/screen_mode.h"
#include "preview/colours.h"
#include "preview/screen.h"

namespace graflip::preview {

// args[0] is the program's name. Help, the version and notes go to out,
// a refusal to err. The result's status: 0 when the PNG was written (or
// after --help and --version), 1 when a file is missing or bad or the PNG
// cannot be written, 2 for a usage error.
RunResult preview_run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// Where the screen goes once it is loaded: preview_run writes it to
// png_path as a PNG (and tells the file written); the web page draws it on
// a canvas instead. Throws a Fault where it cannot.
using ShowScreen = std::function<void(const std::string& png_path, const ScreenMode& mode, const Screen& screen,
                                      const std::vector<Rgb>& colours, Telling& tell)>;

// The same run, with the same checks and messages, that hands the screen
// to show instead of writing the PNG.
RunResult preview_run_showing(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                              const ShowScreen& show);

}  // namespace graflip::preview
