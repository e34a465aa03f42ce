// SPDX-License-Identifier: GPL-3.0-or-later
// The panel window's plates: the margin box, the two exports, and the plate
// that cannot be made said as such.
#include "common/find_control.h"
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
    void throatStepNoted();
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
    auto* throatPlateButton = Find<QPushButton>(w, "throatPlateButton");
    auto* mouthFlangeButton = Find<QPushButton>(w, "mouthFlangeButton");
    auto* plateNote = Find<QLabel>(w, "plateNote");
    QVERIFY(throatPlateButton->isEnabled());
    QVERIFY(!mouthFlangeButton->isEnabled());
    QCOMPARE(plateNote->text(), QStringLiteral("No mouth flange at a start square to the axis, where the "
                                               "boards would lie in its plane: give a wall angle below 90° "
                                               "above."));
    QVERIFY(plateNote->isVisible());
    QVERIFY(mouthFlangeButton->toolTip().startsWith(QStringLiteral("No mouth flange: the mouth flange needs")));
    QVERIFY(!w.exportPlate(PlatePart::MouthFlange));
    type(Find<QLineEdit>(w, "mouthAngleBox"), QStringLiteral("60"));
    QVERIFY(mouthFlangeButton->isEnabled());
    QVERIFY(plateNote->text().isEmpty());
}

void PlatesWindowTest::throatStepNoted()
{
    // The bass horn, 45 Hz, 7 sides, 190 cm: a = 34400 / (2 pi 45) =
    // 121.665 cm, and at x = 190 cm tau - tanh tau = 1.5617 gives tau =
    // 2.5493, r = a / cosh tau = 18.893 cm. An 8 cm exit is never reached:
    // the plate steps in by 10.893 cm.
    PanelWindow w;
    HornInputs bass;
    bass.frequencyHz = 45.0;
    bass.lengthCm = 190.0;
    bass.sides = 7;
    w.setHornInputs(bass);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* plateNote = Find<QLabel>(w, "plateNote");
    type(Find<QLineEdit>(w, "throatBox"), QStringLiteral("8"));
    QCOMPARE(plateNote->text(), QStringLiteral("Throat plate: the horn ends at r = 18.89 cm, the exit hole (8 cm) is "
                                               "smaller: a step of 10.89 cm.\n"
                                               "No mouth flange at a start square to the axis, where the boards would "
                                               "lie in its plane: give a wall angle below 90° above."));
    // Reached, the throat radius is where the panels end: no step.
    type(Find<QLineEdit>(w, "throatBox"), QStringLiteral("20"));
    QVERIFY2(!plateNote->text().contains(QStringLiteral("step")), qPrintable(plateNote->text()));
}

void PlatesWindowTest::marginBox()
{
    PanelWindow w;
    w.setHornInputs(midrange());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Empty: 3 cm; typed: that; unusable: marked, and 3 cm meanwhile.
    auto plate = [&] { return *Find<PlatesGroup>(w, "platesGroup")->plate(PlatePart::ThroatPlate); };
    QCOMPARE(plate().margin, 3.0);
    type(Find<QLineEdit>(w, "marginBox"), QStringLiteral("1.5"));
    QCOMPARE(plate().margin, 1.5);
    QCOMPARE(plate().halfSide, plate().outerCorner + 1.5);
    type(Find<QLineEdit>(w, "marginBox"), QStringLiteral("-1"));
    QVERIFY(Find<QLineEdit>(w, "marginBox")->property("inputProblem").toBool());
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
    type(Find<QLineEdit>(w, "mouthAngleBox"), QStringLiteral("60"));
    QTest::mouseClick(Find<QPushButton>(w, "mouthFlangeButton"), Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Export Mouth Flange"));
    QVERIFY2(head(dir.filePath(written)).startsWith(start), qPrintable(Find<QLabel>(w, "statusLabel")->text()));
    QCOMPARE(Find<QLabel>(w, "statusLabel")->text(), QStringLiteral("Written: ") + written);
    QVERIFY(QFile::remove(dir.filePath(written)));
    QTest::mouseClick(Find<QPushButton>(w, "throatPlateButton"), Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Export Throat Plate"));
    QVERIFY(head(dir.filePath(written)).startsWith(start));
}

QTEST_MAIN(PlatesWindowTest)
#include "plates_window_test.moc"
