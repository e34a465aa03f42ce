#include "app/application.h"

#include "mainwindow/form1.h"

#include "app/windows/window_buttons.h"

#include <QApplication>

ApplicationClass::ApplicationClass(MainWindowFactory factory) : m_factory(std::move(factory))
{
    if (!m_factory)
        m_factory = [] { return std::make_unique<Form1>(); };
}

ApplicationClass::~ApplicationClass() = default;

int ApplicationClass::exec()
{
    start();
    if (!m_stop)
        run();
    end();
    return m_exitCode;
}

bool ApplicationClass::start()
{
    // Only the main window's close ends the program; the results window and
    // the others may be the last visible window without ending anything.
    QApplication::setQuitOnLastWindowClosed(false);
    m_mainWindow = m_factory();
    mainForm = m_mainWindow.get();
    if (!mainForm) {
        m_exitCode = -1;
        m_stop = true;
        return true;
    }
    flarenwood::ConnectWindowButtons(*mainForm);
    mainForm->show();
    return true;
}

bool ApplicationClass::run()
{
    m_ranEventLoop = true;
    m_exitCode = QApplication::exec();
    return true;
}

bool ApplicationClass::end()
{
    m_mainWindow.reset();
    mainForm = nullptr;
    return true;
}
