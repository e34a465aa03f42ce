// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the bash completion of flarenwood-cli to the file named, at build
// time, from the same option table as the tool's --help.

#include "cli/bash_completion.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: flarenwood-cli-completion FILE\n", stderr);
        return 2;
    }
    const std::string script = flarenwood::cli::BashCompletion();
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(script.data(), 1, script.size(), out) != script.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
