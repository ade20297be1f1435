#include "console/windows_console.h"

#include "console/text.h"
#include "io/temporary_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

namespace graflip {

namespace {

// The console input's own mode, for the control handler.
HANDLE waiting_input = nullptr;
DWORD own_mode = 0;
volatile LONG waiting = 0;

// Run by the one control handler of the ending events
// (io/temporary_files.h) before it removes the temporary files; the default
// handler then ends the run.
void put_console_back()
{
    if (waiting) SetConsoleMode(waiting_input, own_mode);
}

// The text as UTF-16 for a console window, each line end as CR LF.
std::wstring for_console(std::string_view text)
{
    const int n = static_cast<int>(text.size());
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), n, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), n, wide.data(), static_cast<int>(wide.size()));
    std::wstring out;
    out.reserve(wide.size() + 16);
    for (const wchar_t c : wide) {
        if (c == L'\n') out += L'\r';
        out += c;
    }
    return out;
}

bool is_modifier(WORD key)
{
    switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

// A character typed at the console as its code page 437 code.
int key_code(wchar_t c)
{
    if (c < 0x80) return c;
    char b = 0;
    BOOL defaulted = FALSE;
    if (WideCharToMultiByte(437, 0, &c, 1, &b, 1, nullptr, &defaulted) != 1 || defaulted) return '?';
    return static_cast<unsigned char>(b);
}

// A key that gives no character answers 0xE0 and leaves its scan code in
// `second`, for the next read.
int read_console_event(HANDLE in, int& second)
{
    for (;;) {
        INPUT_RECORD r{};
        DWORD n = 0;
        if (!ReadConsoleInputW(in, &r, 1, &n)) return Console::end_of_input;
        if (n != 1 || r.EventType != KEY_EVENT) continue;
        const KEY_EVENT_RECORD& k = r.Event.KeyEvent;
        const wchar_t c = k.uChar.UnicodeChar;
        // A character typed as Alt and digits on the keypad comes with the
        // release of Alt.
        if (!k.bKeyDown) {
            if (k.wVirtualKeyCode == VK_MENU && c != 0) return key_code(c);
            continue;
        }
        if (c != 0) return key_code(c);
        if (is_modifier(k.wVirtualKeyCode)) continue;
        if (k.dwControlKeyState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) continue;
        second = k.wVirtualScanCode & 0xFF;
        return 0xE0;
    }
}

// One key from the console, in the wait's mode, the console's own mode put
// back whichever way the wait ends.
int read_console_key(HANDLE in, DWORD mode, int& second)
{
    waiting_input = in;
    own_mode = mode;
    set_ending_cleanup(put_console_back);
    waiting = 1;
    SetConsoleMode(in, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT));

    const int key = read_console_event(in, second);

    SetConsoleMode(in, mode);
    waiting = 0;
    set_ending_cleanup(nullptr);
    return key;
}

// One byte of a redirected standard input, straight from its handle so
// that nothing after it is taken.
int read_byte(HANDLE in)
{
    unsigned char c = 0;
    DWORD n = 0;
    if (!ReadFile(in, &c, 1, &n, nullptr) || n != 1) return Console::end_of_input;
    return c;
}

// Whether two handles lead to one console or one file.
bool same_target(HANDLE a, HANDLE b)
{
    DWORD mode = 0;
    if (GetConsoleMode(a, &mode) && GetConsoleMode(b, &mode)) return true;
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
           x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
           x.nFileIndexLow == y.nFileIndexLow;
}

}  // namespace

WindowsConsole::WindowsConsole()
{
    DWORD mode = 0;
    out_is_console_ = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
    utf8_ = GetConsoleOutputCP() == CP_UTF8;
    if (!out_is_console_) {
        _setmode(_fileno(stdout), _O_TEXT);
        std::setvbuf(stdout, nullptr, _IOFBF, 64 * 1024);
    }
}

WindowsConsole::~WindowsConsole()
{
    std::string why;
    finish(why);
}

void WindowsConsole::flush()
{
    if (std::fflush(stdout) != 0 && write_error_ == 0) write_error_ = errno;
}

std::string WindowsConsole::output_fault()
{
    flush();
    if (write_error_ == 0 && !std::ferror(stdout)) return {};
    return std::strerror(write_error_ != 0 ? write_error_ : EIO);
}

bool WindowsConsole::finish(std::string& why)
{
    if (finished_) return true;
    finished_ = true;
    // In a console window the prompt gets a line of its own.
    if (out_is_console_ && last_ != '\n') print("\n");
    flush();
    if (write_error_ == 0 && !std::ferror(stdout)) return true;
    why = std::strerror(write_error_ != 0 ? write_error_ : errno);
    return false;
}

void WindowsConsole::print(std::string_view text)
{
    if (text.empty()) return;
    last_ = text.back();
    if (out_is_console_) {
        const std::wstring wide = for_console(text);
        const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        size_t done = 0;
        while (done < wide.size()) {
            DWORD n = 0;
            const auto chunk = static_cast<DWORD>(std::min<size_t>(wide.size() - done, 8192));
            if (!WriteConsoleW(out, wide.data() + done, chunk, &n, nullptr) || n == 0) return;
            done += n;
        }
    } else {
        const std::string converted = utf8_ ? std::string() : to_cp437(text);
        const std::string_view bytes = utf8_ ? text : std::string_view(converted);
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() && write_error_ == 0) write_error_ = errno;
    }
}

void WindowsConsole::print_error(std::string_view line)
{
    // After what standard output holds so far, on a line of its own where
    // both go to one place (a message may end without a line end).
    if (last_ != '\n' && same_target(GetStdHandle(STD_OUTPUT_HANDLE), GetStdHandle(STD_ERROR_HANDLE))) print("\n");
    // Standard error is a text stream: each line end becomes CR LF.
    flush();
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int WindowsConsole::read_key()
{
    flush();
    if (second_code_ >= 0) {
        const int key = second_code_;
        second_code_ = -1;
        return key;
    }
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (in == nullptr || in == INVALID_HANDLE_VALUE) return end_of_input;
    DWORD mode = 0;
    if (GetConsoleMode(in, &mode)) return read_console_key(in, mode, second_code_);
    return read_byte(in);
}

}  // namespace graflip
