/*
 * Converts between UTF-8 and UTF-16 by asking Windows for the length first and then filling a
 * string of that size.
 */
#include "run/wide_path.h"

#include <windows.h>

namespace graflip {

std::string narrow(const wchar_t* utf16)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
    // The count includes the terminating NUL, so 1 means empty text and 0 a failure.
    if (n <= 1) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();  // the terminating NUL
    return out;
}

std::wstring wide_path(const std::string& utf8)
{
    // MultiByteToWideChar() fails on a length of 0.
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

}  // namespace graflip
