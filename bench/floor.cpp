// The floor for a whole conversion: a process that does the input and
// output of one and nothing else. It reads the input file whole, writes
// each named file with as many zero bytes as given, one write a file, and
// as many bytes to standard output as given.
//
//   graflip_floor INPUT STDOUT_BYTES [FILE BYTES]...
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 != 1) return 2;
    std::vector<char> buffer(256 * 1024);

    const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (in < 0) return 1;
    while (read(in, buffer.data(), buffer.size()) > 0) {
    }
    close(in);

    std::vector<char> zeros(64 * 1024);
    for (int i = 3; i + 1 < argc; i += 2) {
        const int out = open(argv[i], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (out < 0) return 1;
        const size_t n = std::strtoul(argv[i + 1], nullptr, 10);
        if (write(out, zeros.data(), n) != static_cast<ssize_t>(n)) return 1;
        if (close(out) != 0) return 1;
    }
    const size_t text = std::strtoul(argv[2], nullptr, 10);
    if (write(STDOUT_FILENO, zeros.data(), text) != static_cast<ssize_t>(text)) return 1;
    return 0;
}
