// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Flarenwood"));
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(FLARENWOOD_APP_ID));
    ApplicationClass application;
    // "flarenwood design.flarenwood", as a file manager starts it; Qt has
    // taken its own options out of the arguments already.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        application.openAtStart(arguments.at(1));
    return application.exec();
}
