#include "app/windows/form3.h"

#include "geometry/program_info.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace flarenwood;
using namespace flarenwood::ui;

namespace {

// Position from the owner's client area and client size, dialog units.
constexpr DialogRect kForm3Rect{154, 79, 259, 152};

// Controls of the Info window, in creation and tab order. Read from top to
// bottom: the framed name, an empty line, the contact line and address, an
// empty line, "Have fun".
constexpr ControlTemplate kForm3Controls[] = {
    {"cb_1", Kind::Button, "Ok, ok...", {87, 135, 80, 13}, {.tabStop = true}},
    {"groupb_1", Kind::GroupBox, "Some info", {5, 5, 250, 127}, {.colour = Colour::DarkGreen, .align = Align::Centre}},
    {"label_1", Kind::Label, kProgramName, {9, 18, 242, 15},
     {.font = "10.MS Sans Serif.Bold", .colour = Colour::Teal, .align = Align::Centre, .sunken = true}},
    {"label_2", Kind::Label, "", {6, 90, 244, 12}, {.colour = Colour::Teal, .align = Align::Centre}},
    {"label_3", Kind::Label, kContactAddress, {9, 69, 243, 12}, {.colour = Colour::DarkGreen, .align = Align::Centre}},
    {"label_4", Kind::Label, "", {9, 39, 243, 12}, {.colour = Colour::Teal, .align = Align::Centre}},
    {"label_5", Kind::Label, "Questions, comments, suggestions... Contact author at", {9, 54, 243, 12},
     {.colour = Colour::Teal, .align = Align::Centre}},
    {"label_6", Kind::Label, "Have fun", {9, 114, 243, 12}, {.colour = Colour::DarkGreen, .align = Align::Centre}},
};

} // namespace

Form3::Form3(QWidget* owner) : SecondaryWindow(owner, "Form3", Frame::Fixed)
{
    setWindowTitle(QStringLiteral("Info"));
    const ui::DialogUnits scale(font());

    buildControls(kForm3Controls, scale);
    cb_1 = findChild<QPushButton*>(QStringLiteral("cb_1"));
    groupb_1 = findChild<QGroupBox*>(QStringLiteral("groupb_1"));
    label_1 = findChild<QLabel*>(QStringLiteral("label_1"));
    label_2 = findChild<QLabel*>(QStringLiteral("label_2"));
    label_3 = findChild<QLabel*>(QStringLiteral("label_3"));
    label_4 = findChild<QLabel*>(QStringLiteral("label_4"));
    label_5 = findChild<QLabel*>(QStringLiteral("label_5"));
    label_6 = findChild<QLabel*>(QStringLiteral("label_6"));

    closesWindow(cb_1);
    place(kForm3Rect, scale);
}

int flarenwood::OpenForm3(QWidget* owner)
{
    return RunModal<Form3>(owner);
}
