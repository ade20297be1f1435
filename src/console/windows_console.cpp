#include "console/windows_console.h"

#include <algorithm>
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

BOOL WINAPI on_control(DWORD)
{
    if (waiting) SetConsoleMode(waiting_input, own_mode);
    return FALSE;  // the default handler still ends the run
}

wchar_t block_char(unsigned char c)
{
    switch (c) {
    case 0xB0: return L'\u2591';
    case 0xB1: return L'\u2592';
    case 0xB2: return L'\u2593';
    case 0xDB: return L'\u2588';
    default: return 0;
    }
}

// The text as UTF-16 for a console window: the four block bytes as their
// characters, every other run of bytes as UTF-8 (names are UTF-8), each
// line end as CR LF.
std::wstring for_console(std::string_view text)
{
    std::wstring out;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (const wchar_t b = block_char(c)) {
            out += b;
            ++i;
        } else if (c == '\n') {
            out += L"\r\n";
            ++i;
        } else {
            size_t j = i;
            while (j < text.size() && text[j] != '\n' && !block_char(static_cast<unsigned char>(text[j]))) ++j;
            const int n = static_cast<int>(j - i);
            const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data() + i, n, nullptr, 0);
            const size_t at = out.size();
            out.resize(at + static_cast<size_t>(wide));
            MultiByteToWideChar(CP_UTF8, 0, text.data() + i, n, out.data() + at, wide);
            i = j;
        }
    }
    return out;
}

// The text with the four block bytes in UTF-8, the rest as it stands.
std::string as_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const wchar_t b = block_char(static_cast<unsigned char>(c));
        if (!b) {
            out += c;
            continue;
        }
        // U+2580..U+25FF: E2 96 xx
        out += '\xE2';
        out += '\x96';
        out += static_cast<char>(0x80 | (b & 0x3F));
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

int read_console_event(HANDLE in)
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
        return 0xE0;
    }
}

// One key from the console, in the wait's mode, the console's own mode put
// back whichever way the wait ends.
int read_console_key(HANDLE in, DWORD mode)
{
    waiting_input = in;
    own_mode = mode;
    SetConsoleCtrlHandler(on_control, TRUE);
    waiting = 1;
    SetConsoleMode(in, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT));

    const int key = read_console_event(in);

    SetConsoleMode(in, mode);
    waiting = 0;
    SetConsoleCtrlHandler(on_control, FALSE);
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
    // In a console window the prompt gets a line of its own.
    if (out_is_console_ && last_ != '\n') print("\n");
    std::fflush(stdout);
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
    } else if (utf8_) {
        const std::string converted = as_utf8(text);
        std::fwrite(converted.data(), 1, converted.size(), stdout);
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
}

int WindowsConsole::read_key()
{
    std::fflush(stdout);
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (in == nullptr || in == INVALID_HANDLE_VALUE) return end_of_input;
    DWORD mode = 0;
    if (GetConsoleMode(in, &mode)) return read_console_key(in, mode);
    return read_byte(in);
}

}  // namespace graflip
