// What every program of GRAFLIP says for --version: its name, the
// project's version, and one line on its licence.
//
//   graflip (GRAFLIP) 2.1.0
//   Copyright (c) 2026 The GRAFLIP developers; free software under the MIT License
#pragma once

#include <string>
#include <string_view>

namespace graflip {

std::string version_text(std::string_view program);

}  // namespace graflip
