// The child of the collect benchmark: writes <bytes> to standard output and
// <bytes> to standard error, alternating in writes of <chunk> bytes, as a
// chatty converter would. Chunk k of standard output is filled with the
// letter 'a' + k % 26, so the collector's result can be checked afterwards.
//
//   collect_bench_writer <bytes> <chunk>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/WriteAll.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::size_t total = std::strtoull(argv[1], nullptr, 10);
    const std::size_t chunk = std::strtoull(argv[2], nullptr, 10);
    if (chunk == 0)
        return 2;

    std::vector<std::string> letters;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        letters.emplace_back(chunk, letter);
    const std::string noise(chunk, '#');

    std::size_t index = 0;
    for (std::size_t offset = 0; offset < total; offset += chunk, ++index) {
        const std::size_t size = total - offset < chunk ? total - offset : chunk;
        if (!WriteAll(STDOUT_FILENO, letters[index % 26].data(), size) || !WriteAll(STDERR_FILENO, noise.data(), size))
            return 1;
    }
    return 0;
}
