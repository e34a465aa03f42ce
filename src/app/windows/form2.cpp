/*
 * Builds the "More stuff..." window from its control table, looks up the made controls by object
 * name into the public pointers, and fills the eight picture boxes from the picture table. "Ok,
 * got it..." closes the window, and "Show me more!" opens "How to make a segment" modally with
 * this window as its owner, so that window is placed from this one. OpenForm2 makes a fresh window
 * on each call.
 */
#include "app/windows/form2.h"

#include "app/windows/form5.h"
#include "app/windows/picture_box.h"
#include "ui/pictures.h"

#include <QLabel>
#include <QPushButton>

using namespace flarenwood;
using namespace flarenwood::ui;

namespace {

// Position from the owner's client area and client size, dialog units.
constexpr DialogRect kForm2Rect{170, 96, 259, 263};

// Controls of "More stuff...", in creation and tab order.
constexpr ControlTemplate kForm2Controls[] = {
    {"pictb_1", Kind::PictureBox, "", {5, 5, 80, 80}},
    {"pictb_2", Kind::PictureBox, "", {90, 5, 80, 80}},
    {"pictb_3", Kind::PictureBox, "", {5, 90, 80, 80}},
    {"pictb_4", Kind::PictureBox, "", {90, 90, 80, 80}},
    {"pictb_5", Kind::PictureBox, "", {175, 5, 80, 80}},
    {"pictb_6", Kind::PictureBox, "", {175, 90, 80, 80}},
    {"pictb_7", Kind::PictureBox, "", {5, 175, 80, 80}},
    {"pictb_8", Kind::PictureBox, "", {90, 175, 80, 80}},
    {"cb_1", Kind::Button, "Ok, got it...", {175, 185, 80, 20}, {.tabStop = true, .defaultButton = true}},
    {"cb_2", Kind::Button, "Show me more!", {175, 215, 80, 20}, {.tabStop = true}},
};

// On screen: 101 102 103 / 104 105 106 / 107 108 and the buttons.
constexpr PictureOf kForm2Pictures[] = {
    {"pictb_1", 101}, {"pictb_2", 102}, {"pictb_3", 104}, {"pictb_4", 105},
    {"pictb_5", 103}, {"pictb_6", 106}, {"pictb_7", 107}, {"pictb_8", 108},
};

} // namespace

Form2::Form2(QWidget* owner) : SecondaryWindow(owner, "Form2", Frame::Minimizable)
{
    setWindowTitle(QStringLiteral("More stuff..."));
    setWindowIcon(ProgramIcon());
    const ui::DialogUnits scale = ui::DialogUnits(font()).atLeast(2.0);

    buildControls(kForm2Controls, scale);
    // The names here must match those in the control table, because findChild gives null for a
    // name it does not find.
    pictb_1 = findChild<QLabel*>(QStringLiteral("pictb_1"));
    pictb_2 = findChild<QLabel*>(QStringLiteral("pictb_2"));
    pictb_3 = findChild<QLabel*>(QStringLiteral("pictb_3"));
    pictb_4 = findChild<QLabel*>(QStringLiteral("pictb_4"));
    pictb_5 = findChild<QLabel*>(QStringLiteral("pictb_5"));
    pictb_6 = findChild<QLabel*>(QStringLiteral("pictb_6"));
    pictb_7 = findChild<QLabel*>(QStringLiteral("pictb_7"));
    pictb_8 = findChild<QLabel*>(QStringLiteral("pictb_8"));
    cb_1 = findChild<QPushButton*>(QStringLiteral("cb_1"));
    cb_2 = findChild<QPushButton*>(QStringLiteral("cb_2"));
    // Boxes are matched to pictures by name, not by table order. Each box that gets a picture is
    // resized to the picture's own size, and a box whose picture fails to load stays empty at its
    // table size.
    ShowPictures(this, kForm2Pictures);

    closesWindow(cb_1);
    // "More stuff..." stays open under the new window and waits for it.
    connect(cb_2, &QPushButton::clicked, this, [this] { OpenForm5(this); });

    place(kForm2Rect, scale);
}

int flarenwood::OpenForm2(QWidget* owner)
{
    return RunModal<Form2>(owner);
}
