// graflip as built, for the tests of signals and closed pipes: it stops
// once, after its first write to a file (GRAFLIP_TEST_PAUSE=write) or
// after the first step of putting its files in place (=rename), says so
// with a byte on descriptor 4 and goes on when a byte (or the end) comes on
// descriptor 3. Everything else is graflip's own main().
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "io/paths.h"

namespace {

void pause_once()
{
    static bool paused = false;
    if (paused) return;
    paused = true;
    char c = 'p';
    if (write(4, &c, 1) != 1) return;
    while (read(3, &c, 1) < 0) {
    }
}

const bool installed = [] {
    const char* at = std::getenv("GRAFLIP_TEST_PAUSE");
    if (at && std::strcmp(at, "write") == 0) graflip::after_each_write(pause_once);
    if (at && std::strcmp(at, "rename") == 0) graflip::after_each_rename(pause_once);
    return true;
}();

}  // namespace
