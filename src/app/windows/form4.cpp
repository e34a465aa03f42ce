#include "app/windows/form4.h"

#include "ui/pictures.h"

#include <QPushButton>
#include <QTextEdit>

using namespace flarenwood;
using namespace flarenwood::ui;

namespace {

// Position from the owner's client area and client size, dialog units.
constexpr DialogRect kForm4Rect{84, 180, 269, 239};

// Controls of the comments window, in creation and tab order.
constexpr ControlTemplate kForm4Controls[] = {
    {"rtb_1", Kind::RichText, "", {5, 5, 260, 210}, {.tabStop = true}},
    {"cb_1", Kind::Button, "Close", {190, 220, 70, 15}, {.tabStop = true, .defaultButton = true}},
};

} // namespace

Form4::Form4(QWidget* owner) : SecondaryWindow(owner, "Form4", Frame::Sizing)
{
    // The title bar stays empty.
    setWindowTitle(QString());
    const ui::DialogUnits scale(font());

    buildControls(kForm4Controls, scale);
    rtb_1 = findChild<QTextEdit*>(QStringLiteral("rtb_1"));
    cb_1 = findChild<QPushButton*>(QStringLiteral("cb_1"));

    // Lines wrap at the box's edge and there is no scroll bar; the reader
    // scrolls with the keys or the wheel, and Enter makes a new line
    // instead of pressing "Close".
    rtb_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtb_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtb_1->setLineWrapMode(QTextEdit::WidgetWidth);
    rtb_1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    addResizeRule(rtb_1, {0, 0, 100, 100});

    setCancelButton(cb_1);
    closesWindow(cb_1);

    rtb_1->setPlainText(ProgramText(QStringLiteral("comments")));
    place(kForm4Rect, scale);
}

int flarenwood::OpenForm4(QWidget* owner)
{
    return RunModal<Form4>(owner);
}
