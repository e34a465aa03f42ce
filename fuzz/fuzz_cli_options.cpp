// SPDX-License-Identifier: GPL-3.0-or-later
// The input split on NUL bytes is an argument vector for the option parser,
// as the shell would hand it over (an argument can hold anything but NUL).

#include "fuzz_support.h"

#include "cli/options.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using namespace flarenwood;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    if (!bytes.empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t nul = bytes.find('\0', start);
            args.emplace_back(bytes.substr(start, nul - start));
            if (nul == std::string_view::npos)
                break;
            start = nul + 1;
        }
    }

    const cli::ParseResult result = cli::ParseOptions(args);
    if (const auto* o = std::get_if<cli::Options>(&result)) {
        FUZZ_CHECK(o->sides >= 1);
        FUZZ_CHECK(0.0 <= o->zones.highEnd && o->zones.highEnd <= o->zones.mediumEnd
                   && o->zones.mediumEnd <= 1.0);
        FUZZ_CHECK(o->decimals >= 0 && o->decimals <= 15);
        FUZZ_CHECK(std::isfinite(o->frequencyHz) && std::isfinite(o->length));
        FUZZ_CHECK(o->threads <= 256);
        FUZZ_CHECK(std::isfinite(o->thickness));
        FUZZ_CHECK(!o->throatRadius || std::isfinite(*o->throatRadius));
        // The board, the throat and the paper never go unused: the panel,
        // the kerf table, a template, the build's outputs or a saved design
        // takes them, and the acoustics the throat.
        if (!o->panel && !o->kerfs && o->templatePath.empty() && o->saveDesignPath.empty()
            && o->buildBookPath.empty() && o->sheetLayoutDir.empty() && !o->sawTable)
            FUZZ_CHECK(o->thickness == 0.0 && (!o->throatRadius || o->acoustics) && o->paper == "a4");
        // The acoustic options only with --acoustics, or kept in a saved design.
        if (!o->acoustics && o->saveDesignPath.empty())
            FUZZ_CHECK(o->acousticsArgs.empty());
    } else if (std::holds_alternative<cli::ShowHelp>(result)) {
        FUZZ_CHECK(std::find(args.begin(), args.end(), "--help") != args.end());
    } else if (std::holds_alternative<cli::ShowVersion>(result)) {
        FUZZ_CHECK(std::find(args.begin(), args.end(), "--version") != args.end());
    } else {
        // Printed as one line on the terminal, whatever the arguments held.
        const std::string& message = std::get<cli::UsageError>(result).message;
        FUZZ_CHECK(!message.empty());
        FUZZ_CHECK(message.find('\n') == std::string::npos);
        FUZZ_CHECK(message.find('\r') == std::string::npos);
    }
    return 0;
}
