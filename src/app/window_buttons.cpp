#include "app/window_buttons.h"

#include "app/windows/form2.h"
#include "app/windows/form3.h"
#include "app/windows/form4.h"
#include "app/windows/form6.h"
#include "mainwindow/form1.h"

#include <QPushButton>

namespace flarenwood {

void ConnectWindowButtons(Form1& form)
{
    // The click returns only once the window has closed again; the main
    // window keeps nothing of it.
    QObject::connect(form.cb_info, &QPushButton::clicked, &form, [&form] { OpenForm2(&form); });
    QObject::connect(form.cb_5, &QPushButton::clicked, &form, [&form] { OpenForm3(&form); });
    QObject::connect(form.cb_6, &QPushButton::clicked, &form, [&form] { OpenForm4(&form); });
    QObject::connect(form.cb_7, &QPushButton::clicked, &form, [&form] { OpenForm6(&form); });
}

} // namespace flarenwood
