/* The floor of a whole conversion: a C process, linked to the C library
 * alone, that does the input and output of one and nothing else. It reads
 * the input file whole; writes each named file with as many zero bytes as
 * given, one write a file, under a new name beside it that is then renamed
 * over it, as graflip puts its files in place; and writes as many bytes to
 * standard output as given. Without arguments it does nothing at all: the
 * floor of a program's start.
 *
 *   graflip_floor [INPUT STDOUT_BYTES [FILE BYTES]...]
 */
#define _POSIX_C_SOURCE 200809L

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Writes `size` zero bytes to `fd` in one write; 0 when all went. */
static int write_zeros(int fd, size_t size)
{
    char* zeros = calloc(size ? size : 1, 1);
    if (!zeros) return -1;
    const ssize_t written = write(fd, zeros, size);
    free(zeros);
    return written == (ssize_t)size ? 0 : -1;
}

int main(int argc, char** argv)
{
    if (argc == 1) return 0;
    if (argc < 3 || argc % 2 != 1) return 2;

    static char buffer[256 * 1024];
    const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (in < 0) return 1;
    while (read(in, buffer, sizeof buffer) > 0) {
    }
    close(in);

    for (int i = 3; i + 1 < argc; i += 2) {
        const char* name = argv[i];
        char temporary[4096];
        if (snprintf(temporary, sizeof temporary, "%s.new", name) >= (int)sizeof temporary) return 1;
        const int out = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out < 0) return 1;
        if (write_zeros(out, strtoul(argv[i + 1], NULL, 10)) != 0) return 1;
        if (close(out) != 0) return 1;
        if (rename(temporary, name) != 0) return 1;
    }
    return write_zeros(STDOUT_FILENO, strtoul(argv[2], NULL, 10)) != 0;
}
