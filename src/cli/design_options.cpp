// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design_options.h"

#include "cli/acoustics_command.h"

#include <cctype>
#include <variant>

namespace flarenwood::cli {

Options OptionsFromDesign(const Design& d, Options o)
{
    static_cast<Design&>(o) = d;
    o.plateMargin = d.plateMargin;
    return o;
}

Design DesignFromOptions(const Options& o, Design base)
{
    // Every input the options hold; the acoustic options given over them,
    // when they can be read (the tool refuses the others before it saves).
    Design d = o;
    if (!o.acousticsArgs.empty())
        if (const auto read = ReadAcousticsOptions(o); const auto* request = std::get_if<AcousticsRequest>(&read))
            d = request->inputs;
    d.plateMargin = o.plateMargin.value_or(base.plateMargin);
    // The command line takes "A4" as well; a design spells it one way.
    for (char& c : d.paper)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return d;
}

} // namespace flarenwood::cli
