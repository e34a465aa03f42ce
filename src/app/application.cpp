// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "mainwindow/main_window.h"

#include "app/design_session.h"
#include "app/menu_wiring.h"
#include "app/window_buttons.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

ApplicationClass::ApplicationClass(MainWindowFactory factory) : m_factory(std::move(factory))
{
    if (!m_factory)
        m_factory = [] { return std::make_unique<MainWindow>(); };
}

ApplicationClass::~ApplicationClass() = default;

int ApplicationClass::exec()
{
    start();
    if (m_mainWindow)
        run();
    end();
    return m_exitCode;
}

void ApplicationClass::start()
{
    m_mainWindow = m_factory();
    if (!m_mainWindow) {
        m_exitCode = -1;
        return;
    }
    // The main window's close ends the program, below; Qt's own rule would
    // also post a quit that any window refusing to close can turn down.
    m_quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_closed = false;
    flarenwood::ConnectWindowButtons(*m_mainWindow);
    auto* wiring = new flarenwood::MenuWiring(*m_mainWindow);   // owned by the main window
    // Unsaved changes are settled before the main window agrees to close:
    // the session watches its close and can turn it down.
    auto* session = new flarenwood::DesignSession(*m_mainWindow, *wiring);   // so is this
    QObject::connect(m_mainWindow.get(), &MainWindow::closed, m_mainWindow.get(), [this] { closeEverything(); });
    m_mainWindow->show();
    // Once the loop runs, so that a refusal shows over the main window.
    if (!m_designToOpen.isEmpty())
        QTimer::singleShot(0, session, [session, path = m_designToOpen] { session->openFile(path); });
}

void ApplicationClass::run()
{
    // Closed before the loop has started: there is nothing to run.
    if (m_closed)
        return;
    m_ranEventLoop = true;
    m_exitCode = QApplication::exec();
}

void ApplicationClass::closeEverything()
{
    m_closed = true;
    // The other windows (results, panel, acoustics, and any other left
    // open) are told to close, so that each leaves as it does by its own
    // close box; one that only hides, or turns the close down, is hidden
    // all the same: the user asked for the program to end.
    // A window's close may take another one with it: each is looked at
    // only while it still exists.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows << window;
    for (const QPointer<QWidget>& window : windows) {
        if (!window || window == m_mainWindow.get() || !window->isVisible())
            continue;
        if (!window->close() && window)
            window->hide();
    }
    // Ends the event loop and any loop a window still runs in it; the
    // windows themselves go in End.
    QCoreApplication::exit(0);
}

void ApplicationClass::end()
{
    if (!m_mainWindow)
        return;
    m_mainWindow.reset();
    QGuiApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
}
