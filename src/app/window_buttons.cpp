// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_buttons.h"

#include "app/windows/pictures_window.h"
#include "app/windows/info_window.h"
#include "app/windows/comments_window.h"
#include "app/windows/terms_window.h"
#include "mainwindow/main_window.h"

namespace flarenwood {

void ConnectWindowButtons(MainWindow& form)
{
    // The click returns only once the window has closed again; the main
    // window keeps nothing of it.
    QObject::connect(&form, &MainWindow::picturesAsked, &form, [&form] { OpenPicturesWindow(&form); });
    QObject::connect(&form, &MainWindow::infoAsked, &form, [&form] { OpenInfoWindow(&form); });
    QObject::connect(&form, &MainWindow::commentsAsked, &form, [&form] { OpenCommentsWindow(&form); });
    QObject::connect(&form, &MainWindow::termsAsked, &form, [&form] { OpenTermsWindow(&form); });
}

} // namespace flarenwood
