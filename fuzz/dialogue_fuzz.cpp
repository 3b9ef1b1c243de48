// The whole dialogue on any keys and any window from 1x1 to 200x60: it
// ends with 0 or 106 and places every cell inside the window.
#include <cstdlib>

#include "console/layer.h"
#include "fuzz/keys.h"
#include "tracer/dialogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    devices::memory_backend screen(1 + data[0] % 200, 1 + data[1] % 60);
    fuzz::queue_keys(screen, data + 2, size - 2);
    console::start(screen);
    tracer::run run;
    int status = 0;
    try {
        tracer::run_dialogue(run);
    } catch (const console::process_ended& e) {
        status = e.status;
    }
    if ((status != 0 && status != 106) || screen.out_of_window()) {
        std::abort();
    }
    if (run.n > 12 || run.pilih > 4) {
        std::abort();
    }
    return 0;
}
