// SPDX-License-Identifier: GPL-3.0-or-later
// Writes flarenwood-cli(1) to the file named, at build time, from the same
// option table as the tool's --help.

#include "cli/help_text.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: flarenwood-cli-man FILE\n", stderr);
        return 2;
    }
    const std::string page = flarenwood::cli::ManPage();
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(page.data(), 1, page.size(), out) != page.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
