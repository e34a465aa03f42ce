// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/results_window.h"

#include "results/clipboard_export.h"
#include "results/results_grid.h"
#include "ui/dialog_template.h"
#include "ui/screen_place.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

using namespace flarenwood;
using namespace flarenwood::ui;

namespace {

// Controls of the results window, in creation and tab order. Rectangles are
// dialog units of the window font; the builder converts them to pixels.
constexpr ControlTemplate kResultsControls[] = {
    {"grid", Kind::Grid, "", {5, 10, 181, 92}, {.tabStop = true}},
    {"progressBar", Kind::ProgressBar, "", {5, 5, 181, 3}},
    {"copyButton", Kind::Button, "Copy to Clipboard", {5, 108, 85, 13}, {.tabStop = true}},
    {"hideButton", Kind::Button, "Hide", {99, 108, 87, 12}, {.tabStop = true, .defaultButton = true}},
};

// How each control follows the window's size, in the order above.
constexpr ResizeRule kResultsRules[] = {
    {0, 0, 100, 100},    // grid takes all the room the window gains
    {0, 0, 100, 0},      // progressBar grows wider only
    {0, 100, 0, 0},      // copyButton stays at the bottom left
    {100, 100, 0, 0},    // hideButton stays at the bottom right
};

constexpr int kTemplateWidth = 190;    // client size, dialog units
constexpr int kTemplateHeight = 126;
constexpr int kLeft = 10;              // from the screen's top-left corner
constexpr int kTop = 79;

} // namespace

ResultsWindow::ResultsWindow()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_model(new ResultsModel(this))
{
    setObjectName(QStringLiteral("ResultsWindow"));
    // Open or not, this window never keeps the program going: it ends when
    // the main window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Calculated result"));
    setFont(FontFromDescription(QString::fromLatin1(kWindowFont)));
    const DialogUnits units(font());

    // The grid is our own kind of table view, which keeps its columns
    // equal on every move or resize; the builder sets it up like any other.
    const std::vector<QWidget*> built =
        BuildControls(this, kResultsControls, units, [](const ControlTemplate& t, QWidget* parent) -> QWidget* {
            return t.kind == Kind::Grid ? new ResultsGrid(parent) : nullptr;
        });
    m_grid = findChild<QTableView*>(QStringLiteral("grid"));
    m_progressBar = findChild<QProgressBar*>(QStringLiteral("progressBar"));
    m_copyButton = findChild<QPushButton*>(QStringLiteral("copyButton"));
    m_hideButton = findChild<QPushButton*>(QStringLiteral("hideButton"));

    // Enter presses the focused button; elsewhere, "Hide", the default.
    m_copyButton->setAutoDefault(true);
    m_hideButton->setAutoDefault(true);

    m_grid->setModel(m_model);
    // A progress bar only shows; clicking it must not take the focus away
    // from the grid.
    m_progressBar->setFocusPolicy(Qt::NoFocus);

    for (std::size_t i = 0; i < built.size(); ++i)
        m_resizeRules.add(built[i], kResultsRules[i]);

    connect(m_copyButton, &QPushButton::clicked, this, &ResultsWindow::copyToClipboard);
    connect(m_hideButton, &QPushButton::clicked, this, &ResultsWindow::hideAndNotify);

    // The template's client size is the smallest the window may become; it
    // first opens half as wide again and twice as tall. These are client
    // sizes: the frame is unknown to us until the window manager has shown
    // the window.
    const QSize templateSize = units.toPixels(kTemplateWidth, kTemplateHeight);
    m_laidOutSize = templateSize;
    setMinimumSize(templateSize);
    resize(3 * templateSize.width() / 2, 2 * templateSize.height());
    followClientSize();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    move(origin + QPoint(units.toPixelsX(kLeft), units.toPixelsY(kTop)));
}

void ResultsWindow::setProgressMaximum(int rows)
{
    m_progressBar->setMaximum(rows);
}

void ResultsWindow::setProgress(int rows)
{
    m_progressBar->setValue(rows);
}

void ResultsWindow::showBeside(const QWidget* window)
{
    if (!m_placedBeside && window) {
        m_placedBeside = true;
        PlaceBeside(*this, *window, NoRoomBeside::Stay);
    }
    show();
    raise();
    activateWindow();
}

void ResultsWindow::reject()
{
    hideAndNotify();
}

void ResultsWindow::closeEvent(QCloseEvent* event)
{
    // The window lives as long as the program: closing only hides it.
    event->ignore();
    hideAndNotify();
}

void ResultsWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    followClientSize();
}

void ResultsWindow::followClientSize()
{
    // Measured against the size the controls were last placed for, not the
    // event's old size: a hidden window gets its resize events late, with
    // no old size at all.
    const QSize now = size();
    m_resizeRules.apply(m_laidOutSize, now);
    m_laidOutSize = now;
}

void ResultsWindow::hideAndNotify()
{
    hide();
    emit hiddenByItself();
}

void ResultsWindow::copyToClipboard()
{
    CopyResultsToClipboard(kResultsTitleLine, m_model->units(), *m_model);
}
