// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>

class MainWindow;

// The life of the program: Start makes and shows the main window, Run runs
// the event loop until the main window is closed, End releases the main
// window and every window that belongs to it. The exit code is 0 after a
// normal end and -1 when there is no main window.
//
// The program ends when the main window agrees to close (File > Quit,
// Ctrl+Q from any window, or its close box), whatever other windows are
// open. That is said here, once, rather than left to Qt's rule of ending
// after the last window: by that rule a window that only hides when closed
// (the results) could leave another one (the panel) open, and with it a
// program whose main window is gone.
class ApplicationClass {
public:
    using MainWindowFactory = std::function<std::unique_ptr<MainWindow>()>;

    // The factory makes the main window; the program's own makes a MainWindow.
    explicit ApplicationClass(MainWindowFactory factory = {});
    ~ApplicationClass();

    // Start, then Run unless Start found no main window, then End; returns
    // the exit code.
    int exec();
    // A design to open once the main window is up, as File > Open does: a
    // file that cannot be read is refused with the same message, and the
    // program goes on with a new design. Given before exec.
    void openAtStart(const QString& path) { m_designToOpen = path; }

    // The main window from Start until End.
    MainWindow* mainWindow() const { return m_mainWindow.get(); }
    int exitCode() const { return m_exitCode; }
    bool ranEventLoop() const { return m_ranEventLoop; }

private:
    void start();
    void run();
    void end();
    // The main window has closed: every other window goes, and the event
    // loop ends.
    void closeEverything();

    MainWindowFactory m_factory;
    QString m_designToOpen;
    std::unique_ptr<MainWindow> m_mainWindow;
    int m_exitCode = 0;
    bool m_ranEventLoop = false;
    bool m_closed = false;
    bool m_quitOnLastWindowClosed = true;   // Qt's setting before Start, given back at End
};
