// SPDX-License-Identifier: GPL-3.0-or-later
// The template module: everything of flarenwood-cli that needs Qt or dxflib.

#include "cli/module_parts.h"

#include "geometry/paper_names.h"
#include "template/panel_template.h"
#include "template/plate_drawing.h"

#include <QGuiApplication>

#include <cstdio>

namespace flarenwood::cli {

void PrepareForPainting()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes on its surroundings (no runtime directory, say) are not
    // this tool's business: it says in one line of its own what went wrong.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "flarenwood-cli: %s\n", qPrintable(message));
    });
}

namespace {

std::string check(const Options& o)
{
    if (!templ::TemplateFormatFromPath(o.templatePath))
        return "a template file name must end in .pdf, .svg or .dxf";
    if (!templ::PaperFromName(o.paper))
        return "unknown paper '" + o.paper + "': expected " + std::string(kPaperNameList);
    return {};
}

// PDF and SVG are painted with Qt's painter, which wants a QGuiApplication.
std::string write(const Options& o, const PanelPlan& plan, const std::optional<PlateShape>& plate, char* programPath)
{
    const auto format = templ::TemplateFormatFromPath(o.templatePath);
    const auto paper = templ::PaperFromName(o.paper);
    if (!format || !paper)
        return check(o);
    PrepareForPainting();
    // Qt reads its own options from the arguments it is given; ours are not
    // for it, so it sees the program's name only.
    int argc = 1;
    char* argv[] = {programPath, nullptr};
    QGuiApplication app(argc, argv);
    const auto written = plate ? templ::WritePlateTemplate(o.templatePath, *format, plan, *plate, o.units, *paper)
                               : templ::WriteTemplate(o.templatePath, *format, plan, o.units, *paper);
    return written.ok ? std::string() : written.error;
}

constexpr TemplateModule kModule{check, write, WriteBuildFiles};

} // namespace

} // namespace flarenwood::cli

extern "C" __attribute__((visibility("default"))) const flarenwood::cli::TemplateModule* flarenwood_cli_template_module()
{
    return &flarenwood::cli::kModule;
}
