// File names on Windows: the program keeps every name in UTF-8 (its
// arguments arrive as UTF-16 and are turned into UTF-8 once); the files
// are opened through the UTF-16 calls, so any name Windows can hold works.
#pragma once

#include <string>

namespace graflip {

std::string narrow(const wchar_t* utf16);
std::wstring wide_path(const std::string& utf8);

}  // namespace graflip
