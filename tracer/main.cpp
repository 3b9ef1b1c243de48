/*
 * Prepares the console before the dialogue runs, then returns 0.
 */
#include "console/console.h"
#include "tracer/dialogue.h"

int main()
{
    console::init_console();
    tracer::run_dialogue();
    return 0;
}
