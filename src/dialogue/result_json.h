// A run's result as JSON, for the web page to read its fields:
//
//   { "status": 12,
//     "fault": { "subject": "disk", "kind": "not_written", "file": "OUT.SV1",
//                "role": "image", "line": "OUT.SV1: cannot write: ...",
//                "message": "Error writing output file - the disk may be full" } | null,
//     "notes": [ { "text": "...", "about": "key" | null } ],
//     "report": "...", "next": "graflip PHOTO PHOTO",
//     "files": [ { "path": "OUT.SV1", "role": "image" } ],
//     "needsPaletteLoader": true }
//
// "message" is graflip's fixed message for the fault, without its line
// ends, where graflip raised it; empty for the other programs.
#pragma once

#include <string>
#include <string_view>

#include "dialogue/run_result.h"

namespace graflip {

std::string_view subject_name(Subject subject);
std::string_view kind_name(Kind kind);
std::string_view role_name(FileRole role);

// graflip_message: whether the fault takes graflip's message.
std::string result_json(const RunResult& result, bool graflip_message = false);

}  // namespace graflip
