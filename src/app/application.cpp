// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "mainwindow/main_window.h"

#include "app/design_session.h"
#include "app/menu_wiring.h"
#include "app/window_buttons.h"

#include <QApplication>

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
    flarenwood::ConnectWindowButtons(*m_mainWindow);
    auto* wiring = new flarenwood::MenuWiring(*m_mainWindow);   // owned by the main window
    new flarenwood::DesignSession(*m_mainWindow, *wiring);      // so is this
    m_mainWindow->show();
}

void ApplicationClass::run()
{
    m_ranEventLoop = true;
    m_exitCode = QApplication::exec();
}

void ApplicationClass::end()
{
    m_mainWindow.reset();
}
