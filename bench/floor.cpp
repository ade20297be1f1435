// The floor for a whole conversion: a process that does the input and
// output of one and nothing else. It reads the input file whole; writes
// each named file with as many zero bytes as given, one write a file, under
// a new name beside it that is then renamed over it, as graflip puts its
// files in place; and writes as many bytes to standard output as given.
//
//   graflip_floor INPUT STDOUT_BYTES [FILE BYTES]...
#include <cstdio>
#include <cstdlib>
#include <string>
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

    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string name = argv[i], temporary = name + ".new";
        const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out < 0) return 1;
        const std::vector<char> zeros(std::strtoul(argv[i + 1], nullptr, 10));
        if (write(out, zeros.data(), zeros.size()) != static_cast<ssize_t>(zeros.size())) return 1;
        if (close(out) != 0) return 1;
        if (rename(temporary.c_str(), name.c_str()) != 0) return 1;
    }
    const std::vector<char> text(std::strtoul(argv[2], nullptr, 10));
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return 1;
    return 0;
}
