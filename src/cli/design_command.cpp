// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design_command.h"

#include "cli/acoustics_command.h"
#include "cli/design_options.h"
#include "cli/panel_request.h"
#include "design/design_file.h"

#include <cstdio>
#include <variant>

namespace flarenwood::cli {

namespace {

int refuse(int code, const std::string& path, const std::string& message)
{
    std::fprintf(stderr, "flarenwood-cli: %s\n", OneLine(path + ": " + message).c_str());
    return code;
}

} // namespace

std::optional<int> UseDesignFiles(const std::vector<std::string>& args, Options& o)
{
    // Without a file, the defaults of the unit asked for (the plate margin
    // is 3 cm or 1.2 in).
    Design base = DefaultDesign(o.units);
    if (!o.designPath.empty()) {
        const DesignReading read = ReadDesignFile(o.designPath);
        if (!read.design)
            return refuse(kBadInput, o.designPath, read.problem.message());
        base = *read.design;
        // The arguments parsed cleanly once; over the design they do again.
        const ParseResult again = ParseOptions(args, OptionsFromDesign(base));
        o = std::get<Options>(again);
        if (o.kerfs && !o.kerfWidth) {
            std::fprintf(stderr, "%s\n", kKerfsNeedWidth);
            return kBadInput;
        }
    }
    if (o.saveDesignPath.empty())
        return std::nullopt;
    if (!o.acousticsArgs.empty()) {
        const auto read = ReadAcousticsOptions(o);
        if (const auto* problem = std::get_if<std::string>(&read))
            return refuse(kBadInput, o.saveDesignPath, "cannot save the design: " + *problem);
    }
    const Design design = DesignFromOptions(o, base);
    if (const auto problem = CheckDesign(design))
        return refuse(kBadInput, o.saveDesignPath, "cannot save the design: " + problem->message());
    const std::string error = WriteDesignFile(o.saveDesignPath, design);
    if (!error.empty()) {
        std::fprintf(stderr, "flarenwood-cli: %s\n", error.c_str());
        return kWriteFailed;
    }
    if (o.panel || o.kerfs || !o.templatePath.empty() || o.format)
        return std::nullopt;
    return 0;
}

} // namespace flarenwood::cli
