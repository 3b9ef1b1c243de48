// Start-up on a console that a test plays: which screen buffer the window
// goes to, and the two failures with what is left open after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/windows_console.h"

namespace {

// Runs devices::find_console on a played_console, which answers the start-up calls from three
// flags and notes each call in a list. A test sets the flags, calls find_console once and checks
// the handle and buffer info or the failure text, then the whole list, so an extra, missing or
// misplaced call fails. The handles are plain numbers that played_console only compares.
HANDLE fake_handle(std::uintptr_t n) { return reinterpret_cast<HANDLE>(n); }

const HANDLE standard_output = fake_handle(0x10);
const HANDLE device = fake_handle(0x20);

class played_console final : public devices::startup_calls {
public:
    // As they stand, the flags describe standard output on a console; the two about the device
    // matter only once the device is asked for.
    bool stdout_is_console = true;
    bool has_device = true;
    bool device_has_info = true;
    std::vector<std::string> calls;

    HANDLE standard_output() override
    {
        calls.push_back("standard output");
        // The :: is needed, since inside the class the bare name means this method.
        return ::standard_output;
    }
    bool buffer_info(HANDLE output, CONSOLE_SCREEN_BUFFER_INFO& info) override
    {
        const bool ok = output == ::standard_output ? stdout_is_console : device_has_info;
        calls.push_back(std::string(output == ::standard_output ? "info of standard output" : "info of device") +
                        (ok ? "" : " fails"));
        if (ok) {
            // The widths differ, 120 and 90, so a test can tell whose info came back; after a
            // failure info is left untouched.
            info.dwSize = {output == ::standard_output ? SHORT{120} : SHORT{90}, 40};
            info.dwCursorPosition = {3, 7};
            info.wAttributes = 0x1E;
        }
        return ok;
    }
    HANDLE open_console_output() override
    {
        calls.push_back(has_device ? "open device" : "open device fails");
        return has_device ? device : INVALID_HANDLE_VALUE;
    }
    // Closing any other handle gets an entry that no test expects.
    void close(HANDLE h) override { calls.push_back(h == device ? "close device" : "close something else"); }
};

TEST(startup, standard_output_on_the_console_takes_the_window)
{
    played_console c;
    const auto found = devices::find_console(c);
    EXPECT_TRUE(found.failure.empty());
    EXPECT_EQ(found.output, standard_output);
    EXPECT_EQ(found.info.dwSize.X, 120);
    EXPECT_EQ(found.info.wAttributes, 0x1E);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"standard output", "info of standard output"}));
}

TEST(startup, redirected_standard_output_sends_the_window_to_the_console_device)
{
    played_console c;
    c.stdout_is_console = false;
    const auto found = devices::find_console(c);
    EXPECT_TRUE(found.failure.empty());
    EXPECT_EQ(found.output, device);
    EXPECT_EQ(found.info.dwSize.X, 90) << "the size is the device's";
    EXPECT_EQ(found.info.dwCursorPosition.Y, 7);
    // The list ends without a close: the device's handle is in use as the output and has to stay
    // open.
    EXPECT_EQ(c.calls, (std::vector<std::string>{"standard output", "info of standard output fails", "open device",
                                                 "info of device"}));
}

TEST(startup, no_console_at_all_is_the_first_message)
{
    played_console c;
    c.stdout_is_console = false;
    c.has_device = false;
    const auto found = devices::find_console(c);
    EXPECT_EQ(found.failure, "No way to get the console handle\r\n");
    // Nothing was opened, so there is neither a query of the device nor a close.
    EXPECT_EQ(c.calls,
              (std::vector<std::string>{"standard output", "info of standard output fails", "open device fails"}));
}

TEST(startup, a_device_without_buffer_info_is_the_second_message_and_is_closed)
{
    played_console c;
    c.stdout_is_console = false;
    c.device_has_info = false;
    const auto found = devices::find_console(c);
    EXPECT_EQ(found.failure, "No way to get console screen buffer info\r\n");
    EXPECT_EQ(c.calls, (std::vector<std::string>{"standard output", "info of standard output fails", "open device",
                                                 "info of device fails", "close device"}));
}

}  // namespace
