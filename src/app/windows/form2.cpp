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
    {101, "pictb_1", Kind::PictureBox, "", {5, 5, 80, 80}},
    {102, "pictb_2", Kind::PictureBox, "", {90, 5, 80, 80}},
    {103, "pictb_3", Kind::PictureBox, "", {5, 90, 80, 80}},
    {104, "pictb_4", Kind::PictureBox, "", {90, 90, 80, 80}},
    {105, "pictb_5", Kind::PictureBox, "", {175, 5, 80, 80}},
    {106, "pictb_6", Kind::PictureBox, "", {175, 90, 80, 80}},
    {107, "pictb_7", Kind::PictureBox, "", {5, 175, 80, 80}},
    {108, "pictb_8", Kind::PictureBox, "", {90, 175, 80, 80}},
    {109, "cb_1", Kind::Button, "Ok, got it...", {175, 185, 80, 20}, {.tabStop = true, .defaultButton = true}},
    {110, "cb_2", Kind::Button, "Show me more!", {175, 215, 80, 20}, {.tabStop = true}},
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

    const auto built = buildControls(kForm2Controls, scale);
    pictb_1 = Control<QLabel>(built, "pictb_1");
    pictb_2 = Control<QLabel>(built, "pictb_2");
    pictb_3 = Control<QLabel>(built, "pictb_3");
    pictb_4 = Control<QLabel>(built, "pictb_4");
    pictb_5 = Control<QLabel>(built, "pictb_5");
    pictb_6 = Control<QLabel>(built, "pictb_6");
    pictb_7 = Control<QLabel>(built, "pictb_7");
    pictb_8 = Control<QLabel>(built, "pictb_8");
    cb_1 = Control<QPushButton>(built, "cb_1");
    cb_2 = Control<QPushButton>(built, "cb_2");
    ShowPictures(built, kForm2Pictures);

    closesWindow(cb_1);
    // "More stuff..." stays open under the new window and waits for it.
    connect(cb_2, &QPushButton::clicked, this, [this] { OpenForm5(this); });

    place(kForm2Rect, scale);
}

int flarenwood::OpenForm2(QWidget* owner)
{
    return RunModal<Form2>(owner);
}
