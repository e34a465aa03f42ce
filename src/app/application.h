// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

class MainWindow;

// The life of the program: Start makes and shows the main window, Run runs
// the event loop until the main window is closed (Qt ends the loop when the
// last window that counts closes, and only the main window counts), End
// releases the main window. The exit code is 0 after a normal end and -1
// when there is no main window.
class ApplicationClass {
public:
    using MainWindowFactory = std::function<std::unique_ptr<MainWindow>()>;

    // The factory makes the main window; the program's own makes a MainWindow.
    explicit ApplicationClass(MainWindowFactory factory = {});
    ~ApplicationClass();

    // Start, then Run unless Start found no main window, then End; returns
    // the exit code.
    int exec();

    // The main window from Start until End.
    MainWindow* mainWindow() const { return m_mainWindow.get(); }
    int exitCode() const { return m_exitCode; }
    bool ranEventLoop() const { return m_ranEventLoop; }

private:
    void start();
    void run();
    void end();

    MainWindowFactory m_factory;
    std::unique_ptr<MainWindow> m_mainWindow;
    int m_exitCode = 0;
    bool m_ranEventLoop = false;
};
