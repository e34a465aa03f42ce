// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/info_window.h"

#include "geometry/program_info.h"

#include <QPushButton>

using namespace flarenwood;
using namespace flarenwood::ui;

namespace {

// Position from the owner's client area and client size, dialog units.
constexpr DialogRect kInfoWindowRect{154, 79, 259, 152};

// Controls of the Info window, in creation and tab order. Read from top to
// bottom: the framed name, an empty line, the contact line and address, an
// empty line, "Have fun".
constexpr ControlTemplate kInfoWindowControls[] = {
    {"closeButton", Kind::Button, "Ok, ok...", {87, 135, 80, 13}, {.tabStop = true}},
    {"frame", Kind::GroupBox, "Some info", {5, 5, 250, 127}, {.colour = Colour::DarkGreen, .align = Align::Centre}},
    {"programNameLabel", Kind::Label, kProgramName, {9, 18, 242, 15},
     {.font = "10.MS Sans Serif.Bold", .colour = Colour::Teal, .align = Align::Centre, .sunken = true}},
    {"lowerBlankLabel", Kind::Label, "", {6, 90, 244, 12}, {.colour = Colour::Teal, .align = Align::Centre}},
    {"addressLabel", Kind::Label, kContactAddress, {9, 69, 243, 12}, {.colour = Colour::DarkGreen, .align = Align::Centre}},
    {"upperBlankLabel", Kind::Label, "", {9, 39, 243, 12}, {.colour = Colour::Teal, .align = Align::Centre}},
    {"contactLabel", Kind::Label, "Questions, comments, suggestions... Contact author at", {9, 54, 243, 12},
     {.colour = Colour::Teal, .align = Align::Centre}},
    {"farewellLabel", Kind::Label, "Have fun", {9, 114, 243, 12}, {.colour = Colour::DarkGreen, .align = Align::Centre}},
};

} // namespace

InfoWindow::InfoWindow(QWidget* owner) : SecondaryWindow(owner, "InfoWindow", Frame::Fixed)
{
    setWindowTitle(QStringLiteral("Info"));
    const ui::DialogUnits scale(font());

    buildControls(kInfoWindowControls, scale);
    auto* closeButton = findChild<QPushButton*>(QStringLiteral("closeButton"));

    closesWindow(closeButton);
    place(kInfoWindowRect, scale);
}

int flarenwood::OpenInfoWindow(QWidget* owner)
{
    return RunModal<InfoWindow>(owner);
}
