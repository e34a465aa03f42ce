// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the template module's two files share: the templates'
// (template_module.cpp) and the build's (build_module.cpp).

#include "cli/template_module.h"

namespace flarenwood::cli {

// Before the module starts Qt to paint: on a machine without a display the
// offscreen platform serves, unless the environment asks for another one,
// and Qt's own notes go to standard error only where they report a fault.
void PrepareForPainting();

TemplateModule::BuildOutcome WriteBuildFiles(const TemplateModule::BuildJob& job, char* programPath);

} // namespace flarenwood::cli
