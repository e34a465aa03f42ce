// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/terms_window.h"

#include "ui/pictures.h"

#include <QPushButton>
#include <QTextEdit>

#include <array>

using namespace flarenwood;
using namespace flarenwood::ui;

namespace {

// Position from the owner's client area and client size, dialog units.
constexpr DialogRect kTermsWindowRect{108, 125, 216, 209};

// Controls of the definition of terms, in creation and tab order.
constexpr ControlTemplate kTermsWindowControls[] = {
    {"textView", Kind::RichText, "", {12, 10, 189, 167},
     {.font = "10.Times New Roman", .colour = Colour::Custom, .customColour = qRgb(85, 43, 0), .tabStop = true,
      .readOnly = true}},
    {"frame", Kind::GroupBox, "", {5, 0, 205, 183}},
    {"closeButton", Kind::Button, "Right !", {69, 189, 78, 12}, {.tabStop = true}},
};

// How each control follows the window's size, in the order above: the text
// and its frame take all the room the window gains, the button stays
// centred under them and at the bottom.
constexpr std::array<ResizeRule, 3> kTermsWindowRules = {{
    {0, 0, 100, 100},
    {0, 0, 100, 100},
    {50, 100, 0, 0},
}};

constexpr QRgb kTextBackground = qRgb(255, 247, 247);

} // namespace

TermsWindow::TermsWindow(QWidget* owner) : SecondaryWindow(owner, "TermsWindow", Frame::Sizing)
{
    // The title bar stays empty.
    setWindowTitle(QString());
    const ui::DialogUnits scale(font());

    const auto built = buildControls(kTermsWindowControls, scale);
    auto* textView = findChild<QTextEdit*>(QStringLiteral("textView"));
    auto* closeButton = findChild<QPushButton*>(QStringLiteral("closeButton"));

    QPalette palette = textView->palette();
    palette.setColor(QPalette::Base, QColor(kTextBackground));
    textView->setPalette(palette);
    // The scroll bar is always there, greyed while the whole text fits.
    textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (std::size_t i = 0; i < built.size(); ++i)
        addResizeRule(built[i], kTermsWindowRules[i]);

    closesWindow(closeButton);

    // After the font and colours, so that the text takes them.
    textView->setPlainText(ProgramText(QStringLiteral("terms")));
    place(kTermsWindowRect, scale);
}

int flarenwood::OpenTermsWindow(QWidget* owner)
{
    return RunModal<TermsWindow>(owner);
}
