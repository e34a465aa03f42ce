#include "app/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Flarenwood"));
    ApplicationClass application;
    return application.exec();
}
