// The Windows console back end: the cells of the window written into the
// console's screen buffer, keys taken from its input queue as key records.
// The console's own attribute, modes and code pages are never changed.
//
// Console calls (kernel32):
//   GetStdHandle                 the standard handles
//   GetConsoleScreenBufferInfo   buffer size, cursor and attribute at start-up;
//                                fails when standard output is not a console
//   CreateFileA "CONOUT$"        the console itself, when standard output is redirected
//   GetVersionExA                the platform family, which chooses how to blank
//   WriteConsoleOutputW          one rectangle for each run of cells on a row, each
//                                cell's code page 437 byte as its Unicode character,
//                                so that it shows as its glyph on any code page
//   ScrollConsoleScreenBufferW   the scroll at the bottom row, the blank window,
//                                and the second screen's rows moved in a region
//   FillConsoleOutputCharacterW, FillConsoleOutputAttribute
//                                blanks where no scroll can: a one-row window, or
//                                a console that refuses a scroll out of the buffer;
//                                and the rows a region's scroll brings in, which the
//                                scroll itself leaves as they were where its source
//                                and destination do not overlap
//   SetConsoleCursorPosition     the visible cursor, at the end of each flush and echo
//   GetConsoleMode               whether standard input (or output) is a console
//   WaitForSingleObject          sleeps on the input handle until a record arrives
//   ReadConsoleInputA            the key records, one at a time
//   ReadFile                     keys from a file or pipe on standard input
//   WriteFile                    start-up messages, the failure report
//   ExitProcess                  the exit status, through the runtime's exit
//   CreateConsoleScreenBuffer, SetConsoleScreenBufferSize, SetConsoleWindowInfo,
//   SetConsoleCursorInfo, SetConsoleActiveScreenBuffer
//                                the step viewer's own screen buffer, the size of
//                                the visible window, shown with no cursor
//   SetConsoleCtrlHandler        the window's buffer shown again when Ctrl+C or
//                                Ctrl+Break ends the program during the viewer
#include "devices/windows_console.h"

#include <cstdlib>

#include "console/layer.h"
#include "devices/platform.h"
#include "devices/usage_report.h"
#include "stream/cp437.h"

namespace devices {
namespace {

constexpr std::string_view no_console_handle = "No way to get the console handle\r\n";
constexpr std::string_view no_buffer_info = "No way to get console screen buffer info\r\n";

constexpr DWORD any_ctrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
constexpr DWORD any_alt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;

bool is_enhanced(const KEY_EVENT_RECORD& key) { return (key.dwControlKeyState & ENHANCED_KEY) != 0; }
bool left_alt_held(const KEY_EVENT_RECORD& key) { return (key.dwControlKeyState & LEFT_ALT_PRESSED) != 0; }

bool is_left_alt(const KEY_EVENT_RECORD& key)
{
    // The right Alt key reports the same virtual key, as an enhanced key.
    return (key.wVirtualKeyCode == VK_MENU || key.wVirtualKeyCode == VK_LMENU) && !is_enhanced(key);
}

bool is_shift_or_lock(WORD vk)
{
    switch (vk) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL: return true;
    default: return false;
    }
}

// The keypad's digit keys report VK_NUMPAD0-9 while Num Lock is on and the
// cursor keys' codes while it is off; only the separate block is enhanced.
std::optional<std::uint8_t> keypad_digit(const KEY_EVENT_RECORD& key)
{
    const WORD vk = key.wVirtualKeyCode;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        return static_cast<std::uint8_t>(vk - VK_NUMPAD0);
    }
    if (is_enhanced(key)) {
        return std::nullopt;
    }
    switch (vk) {
    case VK_INSERT: return 0;
    case VK_END: return 1;
    case VK_DOWN: return 2;
    case VK_NEXT: return 3;
    case VK_LEFT: return 4;
    case VK_CLEAR: return 5;
    case VK_RIGHT: return 6;
    case VK_HOME: return 7;
    case VK_UP: return 8;
    case VK_PRIOR: return 9;
    default: return std::nullopt;
    }
}

// PC extended codes of the cursor and editing keys, alone or with Shift,
// with Ctrl and with Alt. A keypad digit key that types no character (as
// with Ctrl held) counts as the cursor key it shares.
struct editing_key {
    WORD vk;
    WORD keypad_vk;
    std::uint8_t plain;
    std::uint8_t ctrl;
    std::uint8_t alt;
};

constexpr std::array<editing_key, 11> editing_keys{{
    {VK_HOME, VK_NUMPAD7, console::key_code::home, console::key_code::ctrl_home, console::key_code::alt_home},
    {VK_UP, VK_NUMPAD8, console::key_code::up, 141, 152},
    {VK_PRIOR, VK_NUMPAD9, console::key_code::page_up, 132, 153},
    {VK_LEFT, VK_NUMPAD4, console::key_code::left, console::key_code::ctrl_left, console::key_code::alt_left},
    {VK_CLEAR, VK_NUMPAD5, 76, 143, console::key_code::ignored_key},
    {VK_RIGHT, VK_NUMPAD6, console::key_code::right, console::key_code::ctrl_right, console::key_code::alt_right},
    {VK_END, VK_NUMPAD1, console::key_code::end, console::key_code::ctrl_end, console::key_code::alt_end},
    {VK_DOWN, VK_NUMPAD2, console::key_code::down, 145, 160},
    {VK_NEXT, VK_NUMPAD3, console::key_code::page_down, 118, 161},
    {VK_INSERT, VK_NUMPAD0, console::key_code::insert, 146, 162},
    {VK_DELETE, VK_DECIMAL, console::key_code::del, 147, 163},
}};

std::optional<std::uint8_t> editing_key_code(const KEY_EVENT_RECORD& key)
{
    for (const editing_key& k : editing_keys) {
        if (key.wVirtualKeyCode == k.vk || key.wVirtualKeyCode == k.keypad_vk) {
            if ((key.dwControlKeyState & any_alt) != 0) {
                return k.alt;
            }
            return (key.dwControlKeyState & any_ctrl) != 0 ? k.ctrl : k.plain;
        }
    }
    return std::nullopt;
}

// F1-F10 from 59, 84, 94 and 104 (alone, Shift, Ctrl, Alt); F11 and F12
// from 133, 135, 137 and 139.
std::optional<std::uint8_t> function_key_code(const KEY_EVENT_RECORD& key)
{
    const WORD vk = key.wVirtualKeyCode;
    if (vk < VK_F1 || vk > VK_F12) {
        return std::nullopt;
    }
    const DWORD state = key.dwControlKeyState;
    int modifier = 0;  // alone, Shift, Ctrl, Alt
    if ((state & any_alt) != 0) {
        modifier = 3;
    } else if ((state & any_ctrl) != 0) {
        modifier = 2;
    } else if ((state & SHIFT_PRESSED) != 0) {
        modifier = 1;
    }
    const int n = vk - VK_F1;
    if (n < 10) {
        constexpr std::array<int, 4> first{59, 84, 94, 104};
        return static_cast<std::uint8_t>(first[static_cast<std::size_t>(modifier)] + n);
    }
    constexpr std::array<int, 4> first{133, 135, 137, 139};
    return static_cast<std::uint8_t>(first[static_cast<std::size_t>(modifier)] + n - 10);
}

// Any other key: its scan code, as the PC does for Alt with a character
// key, but the top row's digits, '-' and '=' (scan codes 2-13) from 120.
std::uint8_t other_key_code(const KEY_EVENT_RECORD& key)
{
    const WORD scan = key.wVirtualScanCode;
    std::uint8_t code = static_cast<std::uint8_t>(scan);
    if (scan >= 2 && scan <= 13) {
        code = static_cast<std::uint8_t>(scan + 118);
    } else if (scan == 15) {
        code = 165;  // Tab
    }
    // Only the four keys of the table may move in the line.
    switch (code) {
    case console::key_code::home:
    case console::key_code::left:
    case console::key_code::right:
    case console::key_code::end: return console::key_code::ignored_key;
    default: return code;
    }
}

std::uint8_t special_code(const KEY_EVENT_RECORD& key)
{
    if (key.wVirtualKeyCode == VK_RETURN && is_enhanced(key)) {
        return 166;  // the keypad's Enter with the left Alt key
    }
    if (key.wVirtualKeyCode == VK_DIVIDE) {
        const DWORD state = key.dwControlKeyState;
        return (state & any_alt) != 0 ? 164 : (state & any_ctrl) != 0 ? 149 : 53;
    }
    if (const auto code = editing_key_code(key)) {
        return *code;
    }
    if (const auto code = function_key_code(key)) {
        return *code;
    }
    return other_key_code(key);
}

void write_all(HANDLE h, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD done = 0;
        if (WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) == 0 || done == 0) {
            return;  // nowhere to write; nothing more can be shown
        }
        bytes.remove_prefix(done);
    }
}

bool is_nt_family()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) != 0 && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

// The buffer to show again should the program end while the viewer's own
// is active; read by the console's control handler thread.
HANDLE active_before_view = INVALID_HANDLE_VALUE;

BOOL WINAPI show_window_again(DWORD)
{
    if (active_before_view != INVALID_HANDLE_VALUE) {
        SetConsoleActiveScreenBuffer(active_before_view);
    }
    return FALSE;  // the usual handling goes on and ends the program
}

HANDLE open_active_buffer()
{
    return CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

class real_startup final : public startup_calls {
public:
    HANDLE standard_output() override { return GetStdHandle(STD_OUTPUT_HANDLE); }
    bool buffer_info(HANDLE output, CONSOLE_SCREEN_BUFFER_INFO& info) override
    {
        return output != nullptr && output != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(output, &info) != 0;
    }
    HANDLE open_console_output() override { return open_active_buffer(); }
    void close(HANDLE h) override { CloseHandle(h); }
};

}  // namespace

std::optional<console::key_event> key_event_of(const KEY_EVENT_RECORD& key)
{
    if (key.bKeyDown == 0) {
        if (is_left_alt(key)) {
            return console::key_event{console::key_event::kind::alt_release, 0};
        }
        return std::nullopt;
    }
    if (is_shift_or_lock(key.wVirtualKeyCode)) {
        return std::nullopt;
    }
    if (left_alt_held(key)) {
        if (const auto digit = keypad_digit(key)) {
            return console::key_event{console::key_event::kind::alt_digit, *digit};
        }
    }
    const auto byte = static_cast<std::uint8_t>(key.uChar.AsciiChar);
    if (byte != 0 && !left_alt_held(key)) {
        if (!is_enhanced(key)) {
            return console::key_event{console::key_event::kind::character, byte};
        }
        if (byte == '\r') {
            return console::key_event{console::key_event::kind::character, byte};  // the keypad's Enter
        }
    }
    return console::key_event{console::key_event::kind::special, special_code(key)};
}

void cell_runs::add(int col, int row, std::uint8_t byte, std::uint8_t attr)
{
    CHAR_INFO cell{};
    cell.Char.UnicodeChar = static_cast<WCHAR>(stream::cp437_to_unicode(byte));
    cell.Attributes = attr;
    if (!runs_.empty()) {
        run& last = runs_.back();
        if (row == last.row && col >= last.col && col < last.col + last.count) {
            // Written again in this flush, after everything else in the run.
            cells_[last.first + static_cast<std::size_t>(col - last.col)] = cell;
            return;
        }
        if (row == last.row && col == last.col + last.count && last.count < max_run) {
            cells_.push_back(cell);
            ++last.count;
            return;
        }
    }
    runs_.push_back(run{col, row, cells_.size(), 1});
    cells_.push_back(cell);
}

void cell_runs::clear()
{
    runs_.clear();
    cells_.clear();
}

console_found find_console(startup_calls& calls)
{
    console_found found;
    const HANDLE standard_output = calls.standard_output();
    if (calls.buffer_info(standard_output, found.info)) {
        found.output = standard_output;
        return found;
    }
    // Standard output is redirected: the window goes to the console itself.
    const HANDLE device = calls.open_console_output();
    if (device == INVALID_HANDLE_VALUE) {
        found.failure = no_console_handle;
        return found;
    }
    if (!calls.buffer_info(device, found.info)) {
        calls.close(device);
        found.failure = no_buffer_info;
        return found;
    }
    found.output = device;
    return found;
}

windows_console::windows_console(const options& o) : o_(o)
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(o_.output, &info) != 0 && info.dwSize.X > 0 && info.dwSize.Y > 0) {
        // The window is the whole buffer, also the rows the console does not show at once.
        cols_ = info.dwSize.X;
        rows_ = info.dwSize.Y;
        size_known_ = true;
    }
}

console::console_info windows_console::info()
{
    return {size_known_ ? cols_ : 0, size_known_ ? rows_ : 0, o_.start_cursor.X + 1, o_.start_cursor.Y + 1,
            static_cast<std::uint8_t>(o_.start_attr & 0xFF)};
}

void windows_console::set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr)
{
    runs_.add(col, row, byte, attr);
}

void windows_console::write_runs()
{
    for (const cell_runs::run& r : runs_.runs()) {
        const auto left = static_cast<SHORT>(r.col - 1);
        const auto top = static_cast<SHORT>(r.row - 1);
        SMALL_RECT target{left, top, static_cast<SHORT>(left + r.count - 1), top};
        WriteConsoleOutputW(o_.output, runs_.cells(r), COORD{static_cast<SHORT>(r.count), 1}, COORD{0, 0}, &target);
    }
    runs_.clear();
}

void windows_console::fill_rows(int first, int count, std::uint8_t attr)
{
    const auto cells = static_cast<DWORD>(cols_) * static_cast<DWORD>(count);
    const COORD from{0, static_cast<SHORT>(first)};
    DWORD done = 0;
    FillConsoleOutputCharacterW(o_.output, L' ', cells, from, &done);
    FillConsoleOutputAttribute(o_.output, attr, cells, from, &done);
}

void windows_console::shift_rows_up(int by, std::uint8_t attr)
{
    if (by >= rows_) {
        fill_rows(0, rows_, attr);
        return;
    }
    SMALL_RECT moved{0, static_cast<SHORT>(by), static_cast<SHORT>(cols_ - 1), static_cast<SHORT>(rows_ - 1)};
    CHAR_INFO blank_cell{};
    blank_cell.Char.UnicodeChar = L' ';
    blank_cell.Attributes = attr;
    // The cells the move uncovers take the fill.
    ScrollConsoleScreenBufferW(o_.output, &moved, nullptr, COORD{0, 0}, &blank_cell);
}

void windows_console::scroll_up(std::uint8_t attr)
{
    write_runs();
    shift_rows_up(1, attr);
}

bool windows_console::scroll_rows(int top, int bottom, int by, std::uint8_t attr)
{
    write_runs();
    const int moved = std::min(by < 0 ? -by : by, bottom - top + 1);
    if (moved == bottom - top + 1) {
        fill_rows(top - 1, moved, attr);
        return true;
    }
    // The rows that stay in the region move inside it, to a place inside
    // the buffer; the cells the move uncovers take the fill.
    const auto first = static_cast<SHORT>(by > 0 ? top - 1 + moved : top - 1);
    const auto last = static_cast<SHORT>(by > 0 ? bottom - 1 : bottom - 1 - moved);
    const SMALL_RECT rows{0, first, static_cast<SHORT>(cols_ - 1), last};
    const SMALL_RECT region{0, static_cast<SHORT>(top - 1), static_cast<SHORT>(cols_ - 1),
                            static_cast<SHORT>(bottom - 1)};
    CHAR_INFO blank_cell{};
    blank_cell.Char.UnicodeChar = L' ';
    blank_cell.Attributes = attr;
    const COORD to{0, static_cast<SHORT>(by > 0 ? top - 1 : top - 1 + moved)};
    if (ScrollConsoleScreenBufferW(o_.output, &rows, &region, to, &blank_cell) == 0) {
        return false;
    }
    // The console fills only the source's cells that the destination does
    // not cover; a shift of more than half the region leaves rows between
    // them as they were. The rows the scroll brings in are blanked whole.
    fill_rows(by > 0 ? bottom - moved : top - 1, moved, attr);
    return true;
}

void windows_console::blank(std::uint8_t attr)
{
    // Every cell is blanked, so cells still waiting need not be written.
    runs_.clear();
    if (!o_.nt_family) {
        // Three shorter scrolls, each a third of the window (rounded up).
        const int third = (rows_ + 2) / 3;
        for (int k = 0; k < 3; ++k) {
            shift_rows_up(third, attr);
        }
        return;
    }
    SMALL_RECT whole{0, 0, static_cast<SHORT>(cols_ - 1), static_cast<SHORT>(rows_ - 1)};
    CHAR_INFO blank_cell{};
    blank_cell.Char.UnicodeChar = L' ';
    blank_cell.Attributes = attr;
    // The whole content goes a window's width to the left and a window's
    // height above, out of the buffer; every cell takes the fill.
    const COORD away{static_cast<SHORT>(-cols_), static_cast<SHORT>(-rows_)};
    if (ScrollConsoleScreenBufferW(o_.output, &whole, nullptr, away, &blank_cell) == 0) {
        // Some consoles take no destination outside the buffer.
        fill_rows(0, rows_, attr);
    }
}

void windows_console::place_cursor(int col, int row)
{
    write_runs();
    SetConsoleCursorPosition(o_.output, COORD{static_cast<SHORT>(col - 1), static_cast<SHORT>(row - 1)});
}

console::key_event windows_console::next_key()
{
    write_runs();
    return o_.keyboard_is_console ? next_console_key() : next_stream_key();
}

std::optional<console::key_event> windows_console::next_record(DWORD wait_ms, bool& timed_out)
{
    // Sleeps until the queue holds a record.
    const DWORD woke = WaitForSingleObject(o_.keyboard, wait_ms);
    timed_out = woke == WAIT_TIMEOUT;
    if (timed_out) {
        return std::nullopt;
    }
    if (woke != WAIT_OBJECT_0) {
        return console::key_event{console::key_event::kind::end_of_input, 0};
    }
    // One record at a time: what is not taken stays queued for whoever
    // reads the console after this program.
    INPUT_RECORD record{};
    DWORD got = 0;
    if (ReadConsoleInputA(o_.keyboard, &record, 1, &got) == 0) {
        return console::key_event{console::key_event::kind::end_of_input, 0};
    }
    if (got == 0 || record.EventType != KEY_EVENT) {
        return std::nullopt;  // mouse, focus, menu and buffer-size records
    }
    return key_event_of(record.Event.KeyEvent);
}

console::key_event windows_console::next_console_key()
{
    for (;;) {
        bool timed_out = false;
        if (const auto e = next_record(INFINITE, timed_out)) {
            return *e;
        }
    }
}

console::key_wait windows_console::wait_key(int timeout_ms, console::key_event& e)
{
    if (!o_.keyboard_is_console || timeout_ms < 0) {
        e = next_key();
        return console::key_wait::key;
    }
    write_runs();
    const ULONGLONG due = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        bool timed_out = false;
        if (const auto k = next_record(now < due ? static_cast<DWORD>(due - now) : 0, timed_out)) {
            e = *k;
            return console::key_wait::key;
        }
        if (timed_out) {
            return console::key_wait::timeout;
        }
    }
}

bool windows_console::open_second_screen(int& cols, int& rows)
{
    write_runs();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (first_output_ != INVALID_HANDLE_VALUE || GetConsoleScreenBufferInfo(o_.output, &info) == 0) {
        return false;
    }
    const HANDLE view = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (view == INVALID_HANDLE_VALUE) {
        return false;
    }
    const auto width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const auto height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    // The window may not be larger than the buffer: shrunk first, then the
    // buffer sized, then the window the whole buffer.
    SMALL_RECT tiny{0, 0, 0, 0};
    SetConsoleWindowInfo(view, TRUE, &tiny);
    SetConsoleScreenBufferSize(view, COORD{width, height});
    SMALL_RECT whole{0, 0, static_cast<SHORT>(width - 1), static_cast<SHORT>(height - 1)};
    SetConsoleWindowInfo(view, TRUE, &whole);
    CONSOLE_CURSOR_INFO no_cursor{1, FALSE};
    SetConsoleCursorInfo(view, &no_cursor);

    active_before_view = open_active_buffer();
    SetConsoleCtrlHandler(show_window_again, TRUE);
    SetConsoleActiveScreenBuffer(view);
    first_output_ = o_.output;
    first_cols_ = cols_;
    first_rows_ = rows_;
    o_.output = view;
    cols = cols_ = width;
    rows = rows_ = height;
    return true;
}

void windows_console::close_second_screen()
{
    if (first_output_ == INVALID_HANDLE_VALUE) {
        return;
    }
    write_runs();
    SetConsoleActiveScreenBuffer(active_before_view != INVALID_HANDLE_VALUE ? active_before_view : first_output_);
    SetConsoleCtrlHandler(show_window_again, FALSE);
    CloseHandle(o_.output);
    if (active_before_view != INVALID_HANDLE_VALUE) {
        CloseHandle(active_before_view);
        active_before_view = INVALID_HANDLE_VALUE;
    }
    o_.output = first_output_;
    cols_ = first_cols_;
    rows_ = first_rows_;
    first_output_ = INVALID_HANDLE_VALUE;
}

console::key_event windows_console::next_stream_key()
{
    // A file or pipe gives its bytes in blocks; the wait for the rest of a
    // sequence is the read itself.
    return stream_keys_.next([this](std::uint8_t* data, std::size_t capacity, int) {
        DWORD got = 0;
        if (ReadFile(o_.keyboard, data, static_cast<DWORD>(capacity), &got, nullptr) == 0 || got == 0) {
            return -1;  // end of the file, the pipe's writer gone, or no input at all
        }
        return static_cast<int>(got);
    });
}

void windows_console::write_stdout(std::string_view bytes)
{
    write_runs();
    write_all(o_.standard_output, bytes);
}

void windows_console::write_stderr(std::string_view bytes)
{
    write_runs();
    write_all(o_.standard_error, bytes);
}

void windows_console::end_process(int status)
{
    write_runs();
    // Through the runtime's exit, which ends in ExitProcess: the notes left
    // for the end of the run (the entry that failed, the seed) reach
    // standard error, as they do when main returns.
    std::exit(status);
}

namespace {

bool standard_output_is_terminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

bool terminal_available()
{
    if (standard_output_is_terminal()) {
        return true;
    }
    real_startup calls;
    const HANDLE device = calls.open_console_output();
    if (device == INVALID_HANDLE_VALUE) {
        return false;
    }
    calls.close(device);
    return true;
}

// Quoted by the rules of UTF-8, under which a lone byte 0x80-0x9F is
// spelled out all the same.
stream::charset messages_charset() { return stream::charset::utf8; }

void open_console()
{
    devices::real_startup calls;
    const devices::console_found found = devices::find_console(calls);
    if (!found.failure.empty()) {
        devices::write_all(GetStdHandle(STD_ERROR_HANDLE), found.failure);
        ExitProcess(1);
    }
    devices::windows_console::options o;
    o.output = found.output;
    o.keyboard = GetStdHandle(STD_INPUT_HANDLE);
    o.standard_output = GetStdHandle(STD_OUTPUT_HANDLE);
    o.standard_error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    o.keyboard_is_console = GetConsoleMode(o.keyboard, &mode) != 0;
    o.nt_family = devices::is_nt_family();
    o.start_cursor = found.info.dwCursorPosition;
    o.start_attr = found.info.wAttributes;

    static devices::windows_console window(o);
    console::start(window);
}

// No signal here is held back for the run to end by.
void no_noted_signal() {}

}  // namespace

extern const platform windows_console_platform;
const platform windows_console_platform{"console",        standard_output_is_terminal, terminal_available,
                                        messages_charset, report_usage_error,          open_console,
                                        no_noted_signal};

}  // namespace devices
