// Drives seltrace.exe on this process's console: a screen buffer of a chosen
// size for its window, key records written into the console's input queue
// as a keyboard would report them, and the cells read back.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// The code page 437 byte whose glyph is the character, or of a cell read as
// Unicode; '?' where there is none.
char cp437_byte_of(char32_t c);
char cp437_byte(const CHAR_INFO& c);

// A screen buffer of the console, made for one test and closed after it.
class screen_buffer {
public:
    // Every cell starts as fill in fill_attr, so that a cell the program
    // should have written or blanked and did not stands out.
    screen_buffer(int cols, int rows, WORD attr = 0x07, char fill = '#', WORD fill_attr = 0x1E);
    ~screen_buffer();
    screen_buffer(const screen_buffer&) = delete;
    screen_buffer& operator=(const screen_buffer&) = delete;

    HANDLE handle() const { return handle_; }
    int cols() const { return cols_; }
    int rows() const { return rows_; }

    // Makes it the buffer "CONOUT$" opens, until it is closed.
    void make_active();
    // Its window: the top left cols x rows of the buffer.
    void show_window(int cols, int rows);

    // Positions are 1-based. The cells' characters are read as Unicode.
    std::vector<CHAR_INFO> row_cells(int row) const;
    // The code page 437 bytes of a row, trailing blanks dropped.
    std::string row_text(int row) const;
    COORD cursor() const;  // 1-based
    WORD attr() const;

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    HANDLE previous_active_ = nullptr;
    int cols_;
    int rows_;
};

// Key records in the order a keyboard reports them: each key a press and a
// release, Shift held around the characters that need it.
class keys {
public:
    // Each byte typed on a US keyboard; '\r' is Enter.
    keys& type(std::string_view text);
    keys& enter() { return type("\r"); }
    // A press and a release of one key, the modifiers in state held.
    keys& tap(WORD vk, WORD scan, DWORD state = 0, char ch = 0);
    // The left Alt key held over keypad digits, then released; the release
    // carries the composed byte, as the console reports it.
    keys& alt_code(std::string_view digits, bool num_lock = true);
    keys& record(bool down, WORD vk, WORD scan, DWORD state, char ch);
    // A record that is no key (focus, mouse), which must be passed over.
    keys& non_key_record(WORD event_type);

    const std::vector<INPUT_RECORD>& records() const { return records_; }

private:
    std::vector<INPUT_RECORD> records_;
};

// The console's input queue, shared with the programs this process starts.
HANDLE console_input();
void discard_input();
void send(const keys& k);

struct launch {
    HANDLE standard_output = nullptr;  // a screen buffer or a file
    HANDLE standard_input = nullptr;   // nullptr: the console's input queue
    bool without_console = false;      // started with no console at all
    std::string arguments = {};        // after the program's name, as one command line
};

struct finished {
    bool in_time = false;
    DWORD status = 0;
    std::string standard_error;
};

// Starts seltrace.exe, found in the working folder, with the keys (if any)
// already queued, runs `meanwhile` while it runs, and waits for its end; a
// program still running after a generous limit is ended and reported as not
// in time.
finished run_program(const launch& how, const keys& k, const std::function<void()>& meanwhile = {});

// The rows of the screen buffer the console shows now, as code page 437 text.
std::vector<std::string> shown_rows();
// The same rows as the console's own characters, trailing blanks kept.
std::vector<std::wstring> shown_wide_rows();
// Until ready() holds for the rows shown, or a generous limit ends first.
bool wait_for_shown(const std::function<bool(const std::vector<std::string>&)>& ready);

// An inheritable temporary file, deleted when closed.
class temp_file {
public:
    temp_file();
    ~temp_file();
    temp_file(const temp_file&) = delete;
    temp_file& operator=(const temp_file&) = delete;
    HANDLE handle() const { return handle_; }
    std::string contents() const;
    void write(std::string_view bytes);  // and back to the start, for reading

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The RVA range of the code section of seltrace.exe, read from its headers.
struct code_range {
    DWORD first = 0;
    DWORD end = 0;
};
code_range program_code();

}  // namespace driver
