/*
 * Plays the user and the screen for the Windows tests: it makes console buffers of known size and
 * content, queues key records, starts the program and reads back what it shows or writes. A keys
 * object only collects records; send puts them into the console's input queue, and run_program
 * does so before it starts the program, then waits and gathers the status and error text. The
 * shown-row readers look at whichever buffer is active, so a test that wants its own buffer read
 * there calls make_active first. Input queue and active buffer are shared by everything on this
 * console, so tests using them cannot overlap.
 */
#include "tests/windows/console_driver.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "stream/cp437.h"

namespace driver {
namespace {

constexpr const char* program_name = "seltrace.exe";
constexpr DWORD run_limit_ms = 60000;

// A child gets a handle only if the handle is inheritable and CreateProcessA is told to inherit;
// this is the first half, run_program does the second.
SECURITY_ATTRIBUTES inheritable()
{
    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof sa;
    sa.bInheritHandle = TRUE;
    return sa;
}

// How a US keyboard types a byte: virtual key, scan code, Shift.
struct key_of_byte {
    WORD vk = 0;
    WORD scan = 0;
    bool shift = false;
};

// A shifted character is first turned into the one its key gives without Shift, then the key's
// place in its row gives the scan code. 'S' is at index 25 of shifted, where plain has 's'; that
// is place 1 of the third row, so the scan code is 0x1E + 1 = 0x1F, with Shift.
key_of_byte us_key(char c)
{
    static const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
    static const WORD first_scan[] = {0x02, 0x10, 0x1E, 0x2C};
    // These two pair up by position, so a change to one needs the matching change in the other.
    static const char* const shifted = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"~ZXCVBNM<>?";
    static const char* const plain = "1234567890-=qwertyuiop[]asdfghjkl;'`zxcvbnm,./";
    switch (c) {
    case '\r': return {VK_RETURN, 0x1C, false};
    case ' ': return {VK_SPACE, 0x39, false};
    case '\t': return {VK_TAB, 0x0F, false};
    case '\b': return {VK_BACK, 0x0E, false};
    default: break;
    }
    char base = c;
    bool shift = false;
    // strchr finds the closing zero too, so a zero byte is kept out here and below; it ends up as
    // no key at all.
    if (const char* at = std::strchr(shifted, c); at != nullptr && c != '\0') {
        base = plain[at - shifted];
        shift = true;
    }
    for (int r = 0; r < 4; ++r) {
        if (const char* at = std::strchr(rows[r], base); at != nullptr && base != '\0') {
            const auto scan = static_cast<WORD>(first_scan[r] + (at - rows[r]));
            WORD vk = 0;
            if (std::isalnum(static_cast<unsigned char>(base))) {
                vk = static_cast<WORD>(std::toupper(static_cast<unsigned char>(base)));
            } else {
                switch (base) {
                case '-': vk = VK_OEM_MINUS; break;
                case '=': vk = VK_OEM_PLUS; break;
                case ',': vk = VK_OEM_COMMA; break;
                case '.': vk = VK_OEM_PERIOD; break;
                default: vk = VK_OEM_1; break;
                }
            }
            return {vk, scan, shift};
        }
    }
    return {};  // a byte no key types: its character alone
}

// Keypad keys: scan code, the virtual key with Num Lock on and off.
struct keypad_key {
    WORD scan;
    WORD vk_num_lock;
    WORD vk_cursor;
};

// Indexed by the digit itself. The scan code is the same in both Num Lock states; only the virtual
// key changes, 7 being VK_NUMPAD7 or VK_HOME.
constexpr keypad_key keypad[10] = {
    {0x52, VK_NUMPAD0, VK_INSERT}, {0x4F, VK_NUMPAD1, VK_END},  {0x50, VK_NUMPAD2, VK_DOWN},
    {0x51, VK_NUMPAD3, VK_NEXT},   {0x4B, VK_NUMPAD4, VK_LEFT}, {0x4C, VK_NUMPAD5, VK_CLEAR},
    {0x4D, VK_NUMPAD6, VK_RIGHT},  {0x47, VK_NUMPAD7, VK_HOME}, {0x48, VK_NUMPAD8, VK_UP},
    {0x49, VK_NUMPAD9, VK_PRIOR},
};

CHAR_INFO cell_of(char c, WORD attr)
{
    CHAR_INFO cell{};
    cell.Char.AsciiChar = c;
    cell.Attributes = attr;
    return cell;
}

}  // namespace

// Printable ASCII maps to itself; anything else is looked up by trying bytes 1 to 255, the lowest
// match winning, so U+2500 gives 0xC4. Byte 0 is not tried. A character outside the code page
// gives '?', the same as a real question mark.
char cp437_byte_of(char32_t c)
{
    if (c >= 0x20 && c <= 0x7E) {
        return static_cast<char>(c);
    }
    // The glyphs of the control bytes too: a cell shows byte 16 as its
    // triangle.
    for (int byte = 1; byte <= 0xFF; ++byte) {
        if (stream::cp437_to_unicode(static_cast<std::uint8_t>(byte)) == c) {
            return static_cast<char>(byte);
        }
    }
    return '?';
}

char cp437_byte(const CHAR_INFO& c) { return cp437_byte_of(c.Char.UnicodeChar); }

screen_buffer::screen_buffer(int cols, int rows, WORD attr, char fill, WORD fill_attr) : cols_(cols), rows_(rows)
{
    SECURITY_ATTRIBUTES sa = inheritable();
    handle_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                        CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("no console screen buffer: is there a console?");
    }
    // The window may not be larger than the buffer: shrink it first.
    SMALL_RECT tiny{0, 0, 0, 0};
    SetConsoleWindowInfo(handle_, TRUE, &tiny);
    if (SetConsoleScreenBufferSize(handle_, COORD{static_cast<SHORT>(cols), static_cast<SHORT>(rows)}) == 0) {
        throw std::runtime_error("the screen buffer takes no size of " + std::to_string(cols) + "x" +
                                 std::to_string(rows));
    }
    // attr is the attribute for later text output; the cells written below get fill_attr, so the
    // two can be told apart.
    SetConsoleTextAttribute(handle_, attr);
    SetConsoleCursorPosition(handle_, COORD{0, 0});
    const std::vector<CHAR_INFO> cells(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows),
                                       cell_of(fill, fill_attr));
    SMALL_RECT all{0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)};
    WriteConsoleOutputA(handle_, cells.data(), COORD{static_cast<SHORT>(cols), static_cast<SHORT>(rows)}, COORD{0, 0},
                        &all);
}

screen_buffer::~screen_buffer()
{
    // Only a buffer that was made active has one to put back, and that is done before its own
    // handle closes, so that the console goes back to showing the earlier buffer.
    if (previous_active_ != nullptr) {
        SetConsoleActiveScreenBuffer(previous_active_);
        CloseHandle(previous_active_);
    }
    CloseHandle(handle_);
}

void screen_buffer::make_active()
{
    // CONOUT$ opens whichever buffer is active now, so this has to come before the switch. Opened
    // again on a second call, it would be this very buffer, and the one to go back to would be
    // lost.
    if (previous_active_ == nullptr) {
        previous_active_ = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    }
    SetConsoleActiveScreenBuffer(handle_);
}

void screen_buffer::show_window(int cols, int rows)
{
    SMALL_RECT window{0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)};
    SetConsoleWindowInfo(handle_, TRUE, &window);
}

// row is 1-based. The wide read gives each character as Unicode, whatever the console's code page.
std::vector<CHAR_INFO> screen_buffer::row_cells(int row) const
{
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(cols_));
    SMALL_RECT from{0, static_cast<SHORT>(row - 1), static_cast<SHORT>(cols_ - 1), static_cast<SHORT>(row - 1)};
    if (ReadConsoleOutputW(handle_, cells.data(), COORD{static_cast<SHORT>(cols_), 1}, COORD{0, 0}, &from) == 0) {
        throw std::runtime_error("the screen buffer cannot be read");
    }
    return cells;
}

std::string screen_buffer::row_text(int row) const
{
    std::string text;
    for (const CHAR_INFO& c : row_cells(row)) {
        text += cp437_byte(c);
    }
    // On an all-blank row find_last_not_of gives npos, and npos + 1 is 0: everything goes and the
    // text is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

COORD screen_buffer::cursor() const
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(handle_, &info);
    return COORD{static_cast<SHORT>(info.dwCursorPosition.X + 1), static_cast<SHORT>(info.dwCursorPosition.Y + 1)};
}

WORD screen_buffer::attr() const
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(handle_, &info);
    return info.wAttributes;
}

keys& keys::record(bool down, WORD vk, WORD scan, DWORD state, char ch)
{
    INPUT_RECORD r{};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    r.Event.KeyEvent.wRepeatCount = 1;
    r.Event.KeyEvent.wVirtualKeyCode = vk;
    r.Event.KeyEvent.wVirtualScanCode = scan;
    r.Event.KeyEvent.uChar.AsciiChar = ch;
    r.Event.KeyEvent.dwControlKeyState = state;
    records_.push_back(r);
    return *this;
}

keys& keys::tap(WORD vk, WORD scan, DWORD state, char ch)
{
    record(true, vk, scan, state, ch);
    return record(false, vk, scan, state, ch);
}

keys& keys::type(std::string_view text)
{
    for (const char c : text) {
        const key_of_byte k = us_key(c);
        if (k.shift) {
            record(true, VK_SHIFT, 0x2A, SHIFT_PRESSED, 0);
        }
        tap(k.vk, k.scan, k.shift ? SHIFT_PRESSED : 0, c);
        if (k.shift) {
            record(false, VK_SHIFT, 0x2A, 0, 0);
        }
    }
    return *this;
}

// digits must hold '0' to '9' only, as each one indexes keypad. The digit records carry no
// character; the release of Alt carries the whole code, kept modulo 256 as it grows: "300" goes 3,
// 30, 300 - 256 = 44.
keys& keys::alt_code(std::string_view digits, bool num_lock)
{
    const DWORD lock = num_lock ? NUMLOCK_ON : 0;
    record(true, VK_MENU, 0x38, LEFT_ALT_PRESSED | lock, 0);
    unsigned value = 0;
    for (const char d : digits) {
        const keypad_key& k = keypad[d - '0'];
        tap(num_lock ? k.vk_num_lock : k.vk_cursor, k.scan, LEFT_ALT_PRESSED | lock, 0);
        value = (value * 10 + static_cast<unsigned>(d - '0')) % 256;
    }
    return record(false, VK_MENU, 0x38, lock, static_cast<char>(value));
}

keys& keys::non_key_record(WORD event_type)
{
    INPUT_RECORD r{};
    r.EventType = event_type;
    if (event_type == FOCUS_EVENT) {
        r.Event.FocusEvent.bSetFocus = TRUE;
    } else if (event_type == MOUSE_EVENT) {
        r.Event.MouseEvent.dwMousePosition = COORD{3, 3};
        r.Event.MouseEvent.dwButtonState = FROM_LEFT_1ST_BUTTON_PRESSED;
    }
    records_.push_back(r);
    return *this;
}

HANDLE console_input()
{
    // Opened on the first call and kept for the life of the process. CONIN$ is the console's own
    // queue even when standard input is redirected, and being inheritable it can serve a child as
    // standard input.
    static const HANDLE input = [] {
        SECURITY_ATTRIBUTES sa = inheritable();
        return CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                           OPEN_EXISTING, 0, nullptr);
    }();
    return input;
}

void discard_input() { FlushConsoleInputBuffer(console_input()); }

void send(const keys& k)
{
    const auto& records = k.records();
    std::size_t sent = 0;
    while (sent < records.size()) {
        DWORD written = 0;
        // The queue may take fewer records than offered; the loop goes on with the rest. None
        // taken counts as failure, or the loop might never end.
        if (WriteConsoleInputA(console_input(), records.data() + sent, static_cast<DWORD>(records.size() - sent),
                               &written) == 0 ||
            written == 0) {
            throw std::runtime_error("the console's input queue takes no records");
        }
        sent += written;
    }
}

finished run_program(const launch& how, const keys& k, const std::function<void()>& meanwhile)
{
    // Keys are queued before the program starts, so it finds them typed ahead; the flush first
    // keeps older records from it.
    discard_input();
    send(k);

    temp_file error;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = how.standard_input != nullptr ? how.standard_input : console_input();
    si.hStdOutput = how.standard_output;
    si.hStdError = error.handle();
    PROCESS_INFORMATION pi{};
    std::string command_line = program_name;
    if (!how.arguments.empty()) {
        command_line += " " + how.arguments;
    }
    const DWORD flags = how.without_console ? DETACHED_PROCESS : 0;
    // CreateProcessA takes the command line as a writable buffer, hence data() of a non-const
    // string; TRUE lets the child inherit the handles.
    if (CreateProcessA(program_name, command_line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr, &si, &pi) ==
        0) {
        throw std::runtime_error(std::string("cannot start ") + program_name + " from the working folder");
    }
    CloseHandle(pi.hThread);
    if (meanwhile) {
        meanwhile();
    }
    finished f;
    f.in_time = WaitForSingleObject(pi.hProcess, run_limit_ms) == WAIT_OBJECT_0;
    if (!f.in_time) {
        // TerminateProcess only asks for the end; the second wait makes sure it has come before
        // the status and the error file are read. in_time, not the status, is what tells of a
        // timeout.
        TerminateProcess(pi.hProcess, 99);
        WaitForSingleObject(pi.hProcess, INFINITE);
    }
    GetExitCodeProcess(pi.hProcess, &f.status);
    CloseHandle(pi.hProcess);
    f.standard_error = error.contents();
    discard_input();
    return f;
}

// The rows of the active buffer at full width, trailing blanks included. No console gives no rows;
// a row that cannot be read gives an empty string, so that later rows keep their index.
std::vector<std::wstring> shown_wide_rows()
{
    const HANDLE shown = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<std::wstring> rows;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (shown != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(shown, &info) != 0) {
        std::vector<CHAR_INFO> cells(static_cast<std::size_t>(info.dwSize.X));
        for (SHORT row = 0; row < info.dwSize.Y; ++row) {
            SMALL_RECT from{0, row, static_cast<SHORT>(info.dwSize.X - 1), row};
            std::wstring text;
            if (ReadConsoleOutputW(shown, cells.data(), COORD{info.dwSize.X, 1}, COORD{0, 0}, &from) != 0) {
                for (const CHAR_INFO& c : cells) {
                    text += c.Char.UnicodeChar;
                }
            }
            rows.push_back(text);
        }
    }
    if (shown != INVALID_HANDLE_VALUE) {
        CloseHandle(shown);
    }
    return rows;
}

std::vector<std::string> shown_rows()
{
    const HANDLE shown = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<std::string> rows;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (shown == INVALID_HANDLE_VALUE || GetConsoleScreenBufferInfo(shown, &info) == 0) {
        if (shown != INVALID_HANDLE_VALUE) {
            CloseHandle(shown);
        }
        return rows;
    }
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(info.dwSize.X));
    for (SHORT row = 0; row < info.dwSize.Y; ++row) {
        SMALL_RECT from{0, row, static_cast<SHORT>(info.dwSize.X - 1), row};
        std::string text;
        if (ReadConsoleOutputW(shown, cells.data(), COORD{info.dwSize.X, 1}, COORD{0, 0}, &from) != 0) {
            for (const CHAR_INFO& c : cells) {
                text += cp437_byte(c);
            }
        }
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    CloseHandle(shown);
    return rows;
}

bool wait_for_shown(const std::function<bool(const std::vector<std::string>&)>& ready)
{
    // Only the sleeps are counted: up to 3000 looks, 20 ms apart, plus the time the looks take.
    for (DWORD waited = 0; waited < run_limit_ms; waited += 20) {
        if (ready(shown_rows())) {
            return true;
        }
        Sleep(20);
    }
    return false;
}

temp_file::temp_file()
{
    char folder[MAX_PATH + 1]{};
    char name[MAX_PATH + 1]{};
    if (GetTempPathA(sizeof folder, folder) == 0 || GetTempFileNameA(folder, "sel", 0, name) == 0) {
        throw std::runtime_error("no temporary file");
    }
    SECURITY_ATTRIBUTES sa = inheritable();
    // GetTempFileNameA has already created the file under a fresh name, so this opens it anew. It
    // vanishes when the last handle closes, a child's copy included.
    handle_ = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("no temporary file");
    }
}

temp_file::~temp_file() { CloseHandle(handle_); }

std::string temp_file::contents() const
{
    std::string bytes;
    // A child writing through the inherited handle moves this same file position, so reading has
    // to start with a rewind; it leaves the position at the end.
    SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(handle_, chunk, sizeof chunk, &got, nullptr) != 0 && got > 0) {
        bytes.append(chunk, got);
    }
    return bytes;
}

void temp_file::write(std::string_view bytes)
{
    DWORD done = 0;
    WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    // Back to the start, so that a program given this handle as standard input reads from the
    // first byte.
    SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
}

// The range is relative to the image base and its end is one past the last byte: a section at
// 0x1000 of size 0x234 gives 0x1000 to 0x1234.
code_range program_code()
{
    std::ifstream file(program_name, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (image.size() < sizeof(IMAGE_DOS_HEADER)) {
        throw std::runtime_error("cannot read the program's headers");
    }
    IMAGE_DOS_HEADER dos{};
    std::memcpy(&dos, image.data(), sizeof dos);
    IMAGE_NT_HEADERS64 nt{};
    std::memcpy(&nt, image.data() + dos.e_lfanew, sizeof nt);
    // The section table follows the optional header, whose size the file itself gives: with
    // e_lfanew 128 and a size of 240 it starts at 128 + 24 + 240 = 392.
    const std::size_t sections = static_cast<std::size_t>(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                                 nt.FileHeader.SizeOfOptionalHeader;
    for (int k = 0; k < nt.FileHeader.NumberOfSections; ++k) {
        IMAGE_SECTION_HEADER s{};
        std::memcpy(&s, image.data() + sections + static_cast<std::size_t>(k) * sizeof s, sizeof s);
        // A name of eight characters has no closing zero, so the comparison must stop at eight.
        if (std::strncmp(reinterpret_cast<const char*>(s.Name), ".text", IMAGE_SIZEOF_SHORT_NAME) == 0) {
            return {s.VirtualAddress, s.VirtualAddress + s.Misc.VirtualSize};
        }
    }
    throw std::runtime_error("the program has no code section");
}

}  // namespace driver
