#include "results/form_grid.h"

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
    {"grid_1", Kind::Grid, "", {5, 10, 181, 92}, {.tabStop = true}},
    {"progb_1", Kind::ProgressBar, "", {5, 5, 181, 3}},
    {"cb_1", Kind::Button, "Copy to Clipboard", {5, 108, 85, 13}, {.tabStop = true}},
    {"cb_2", Kind::Button, "Hide", {99, 108, 87, 12}, {.tabStop = true, .defaultButton = true}},
};

// How each control follows the window's size, in the order above.
constexpr ResizeRule kResultsRules[] = {
    {0, 0, 100, 100},    // grid_1 takes all the room the window gains
    {0, 0, 100, 0},      // progb_1 grows wider only
    {0, 100, 0, 0},      // cb_1 stays at the bottom left
    {100, 100, 0, 0},    // cb_2 stays at the bottom right
};

constexpr int kTemplateWidth = 190;    // client size, dialog units
constexpr int kTemplateHeight = 126;
constexpr int kLeft = 10;              // from the screen's top-left corner
constexpr int kTop = 79;

} // namespace

form_grid::form_grid()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_model(new ResultsModel(this))
{
    setObjectName(QStringLiteral("form_grid"));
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
    grid_1 = findChild<QTableView*>(QStringLiteral("grid_1"));
    progb_1 = findChild<QProgressBar*>(QStringLiteral("progb_1"));
    cb_1 = findChild<QPushButton*>(QStringLiteral("cb_1"));
    cb_2 = findChild<QPushButton*>(QStringLiteral("cb_2"));

    // Enter presses the focused button; elsewhere, "Hide", the default.
    cb_1->setAutoDefault(true);
    cb_2->setAutoDefault(true);

    grid_1->setModel(m_model);
    // A progress bar only shows; clicking it must not take the focus away
    // from the grid.
    progb_1->setFocusPolicy(Qt::NoFocus);

    for (std::size_t i = 0; i < built.size(); ++i)
        m_resizeRules.add(built[i], kResultsRules[i]);

    connect(cb_1, &QPushButton::clicked, this, &form_grid::copyToClipboard);
    connect(cb_2, &QPushButton::clicked, this, &form_grid::hideAndNotify);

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

void form_grid::showBeside(const QWidget* window)
{
    if (!m_placedBeside && window) {
        m_placedBeside = true;
        if (const QScreen* screen = window->screen()) {
            // Our own frame is unknown until the window manager has shown us;
            // the other window's frame is the best guess of its size.
            const QRect outer = window->frameGeometry();
            const QRect inner = window->geometry();
            const QSize frame(outer.width() - inner.width(), outer.height() - inner.height());
            if (const auto at = BesideWindow(outer, size() + frame, screen->availableGeometry()))
                move(*at);
        }
    }
    show();
    raise();
    activateWindow();
}

void form_grid::reject()
{
    hideAndNotify();
}

void form_grid::closeEvent(QCloseEvent* event)
{
    // The window lives as long as the program: closing only hides it.
    event->ignore();
    hideAndNotify();
}

void form_grid::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    followClientSize();
}

void form_grid::followClientSize()
{
    // Measured against the size the controls were last placed for, not the
    // event's old size: a hidden window gets its resize events late, with
    // no old size at all.
    const QSize now = size();
    m_resizeRules.apply(m_laidOutSize, now);
    m_laidOutSize = now;
}

void form_grid::hideAndNotify()
{
    hide();
    emit hiddenByItself();
}

void form_grid::copyToClipboard()
{
    CopyResultsToClipboard(kResultsTitleLine, m_model->units(), *m_model);
}
