#include "app/windows/form6.h"

#include "ui/pictures.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>

#include <array>

using namespace flarenwood;
using namespace flarenwood::ui;

namespace {

// Position from the owner's client area and client size, dialog units.
constexpr DialogRect kForm6Rect{108, 125, 216, 209};

// Controls of the definition of terms, in creation and tab order.
constexpr ControlTemplate kForm6Controls[] = {
    {"rtb_1", Kind::RichText, "", {12, 10, 189, 167},
     {.font = "10.Times New Roman", .colour = Colour::Custom, .customColour = qRgb(85, 43, 0), .tabStop = true,
      .readOnly = true}},
    {"groupb_1", Kind::GroupBox, "", {5, 0, 205, 183}},
    {"cb_1", Kind::Button, "Right !", {69, 189, 78, 12}, {.tabStop = true}},
};

// How each control follows the window's size, in the order above: the text
// and its frame take all the room the window gains, the button stays
// centred under them and at the bottom.
constexpr std::array<ResizeRule, 3> kForm6Rules = {{
    {0, 0, 100, 100},
    {0, 0, 100, 100},
    {50, 100, 0, 0},
}};

constexpr QRgb kTextBackground = qRgb(255, 247, 247);

} // namespace

Form6::Form6(QWidget* owner) : SecondaryWindow(owner, "Form6", Frame::Sizing)
{
    // The title bar stays empty.
    setWindowTitle(QString());
    const ui::DialogUnits scale(font());

    const auto built = buildControls(kForm6Controls, scale);
    rtb_1 = findChild<QTextEdit*>(QStringLiteral("rtb_1"));
    groupb_1 = findChild<QGroupBox*>(QStringLiteral("groupb_1"));
    cb_1 = findChild<QPushButton*>(QStringLiteral("cb_1"));

    QPalette palette = rtb_1->palette();
    palette.setColor(QPalette::Base, QColor(kTextBackground));
    rtb_1->setPalette(palette);
    // The scroll bar is always there, greyed while the whole text fits.
    rtb_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rtb_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (std::size_t i = 0; i < built.size(); ++i)
        addResizeRule(built[i], kForm6Rules[i]);

    closesWindow(cb_1);

    // After the font and colours, so that the text takes them.
    rtb_1->setPlainText(ProgramText(QStringLiteral("terms")));
    place(kForm6Rect, scale);
}

int flarenwood::OpenForm6(QWidget* owner)
{
    return RunModal<Form6>(owner);
}
