// SPDX-License-Identifier: GPL-3.0-or-later
// The panel window's plates: the margin box, the two exports, and the plate
// that cannot be made said as such.
#include "panelwindow/board_bending.h"
#include "panelwindow/panel_window.h"
#include "panelwindow/plates_group.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace flarenwood;

namespace {

HornInputs midrange()
{
    HornInputs h;
    h.frequencyHz = 300.0;
    h.lengthCm = 40.0;
    h.sides = 6;
    return h;
}

void type(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

QByteArray head(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(200) : QByteArray();
}

} // namespace

class PlatesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void flangeNeedsAMouthAngle();
    void marginBox();
    void exportsByExtension_data();
    void exportsByExtension();
};

void PlatesWindowTest::flangeNeedsAMouthAngle()
{
    PanelWindow w;
    w.setHornInputs(midrange());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.plates->throatPlateButton->isEnabled());
    QVERIFY(!w.plates->mouthFlangeButton->isEnabled());
    QCOMPARE(w.plates->plateNote->text(), QStringLiteral("No mouth flange at a start square to the axis, where the "
                                                         "boards would lie in its plane: give a wall angle below 90° "
                                                         "above."));
    QVERIFY(w.plates->plateNote->isVisible());
    QVERIFY(w.plates->mouthFlangeButton->toolTip().startsWith(QStringLiteral("No mouth flange: the mouth flange needs")));
    QVERIFY(!w.exportPlate(PlatePart::MouthFlange));
    type(w.boardBending->mouthAngleBox, QStringLiteral("60"));
    QVERIFY(w.plates->mouthFlangeButton->isEnabled());
    QVERIFY(w.plates->plateNote->text().isEmpty());
}

void PlatesWindowTest::marginBox()
{
    PanelWindow w;
    w.setHornInputs(midrange());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Empty: 3 cm; typed: that; unusable: marked, and 3 cm meanwhile.
    auto plate = [&] { return *w.plates->plate(PlatePart::ThroatPlate); };
    QCOMPARE(plate().margin, 3.0);
    type(w.plates->marginBox, QStringLiteral("1.5"));
    QCOMPARE(plate().margin, 1.5);
    QCOMPARE(plate().halfSide, plate().outerCorner + 1.5);
    type(w.plates->marginBox, QStringLiteral("-1"));
    QVERIFY(w.plates->marginBox->property("inputProblem").toBool());
    QCOMPARE(plate().margin, 3.0);
    HornInputs inches = midrange();
    inches.units = UnitSystem::Inches;
    w.setHornInputs(inches);
    QCOMPARE(plate().margin, 1.2 * 2.54);
}

void PlatesWindowTest::exportsByExtension_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("DXF") << "plate.dxf" << "plate.dxf" << QByteArray("999\ndxflib");
    QTest::newRow("SVG") << "plate.svg" << "plate.svg" << QByteArray("<?xml");
    QTest::newRow("no extension: PDF") << "plate" << "plate.pdf" << QByteArray("%PDF");
}

void PlatesWindowTest::exportsByExtension()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    QString caption;
    PanelWindowDialogs dialogs;
    dialogs.saveFileName = [&](QWidget*, const QString& c, const QString&, const QString&, const QString&) {
        caption = c;
        return dir.filePath(answer);
    };
    PanelWindow w(nullptr, dialogs);
    w.setHornInputs(midrange());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    type(w.boardBending->mouthAngleBox, QStringLiteral("60"));
    QTest::mouseClick(w.plates->mouthFlangeButton, Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Export Mouth Flange"));
    QVERIFY2(head(dir.filePath(written)).startsWith(start), qPrintable(w.statusLabel->text()));
    QCOMPARE(w.statusLabel->text(), QStringLiteral("Written: ") + written);
    QVERIFY(QFile::remove(dir.filePath(written)));
    QTest::mouseClick(w.plates->throatPlateButton, Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Export Throat Plate"));
    QVERIFY(head(dir.filePath(written)).startsWith(start));
}

QTEST_MAIN(PlatesWindowTest)
#include "plates_window_test.moc"
