// SPDX-License-Identifier: GPL-3.0-or-later
// The panel window's boxes for bending the board: read as the other boxes
// are, marked when they cannot be used, and the readout that follows.
#include "geometry/panel_bend.h"
#include "common/find_control.h"
#include "panelwindow/panel_preview.h"
#include "panelwindow/panel_window.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <cmath>

using namespace flarenwood;

namespace {

HornInputs midrange(UnitSystem units = UnitSystem::Metric)
{
    HornInputs h;
    h.frequencyHz = 300.0;
    h.lengthCm = 40.0;
    h.sides = 6;
    h.units = units;
    return h;
}

void type(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

bool marked(QLineEdit* box) { return box->property("inputProblem").toBool(); }

} // namespace

class BoardWindowTest : public QObject {
    Q_OBJECT

private slots:
    void readoutOfTheMidrangeHorn();
    void boxesReadAndMarked_data();
    void boxesReadAndMarked();
};

void BoardWindowTest::readoutOfTheMidrangeHorn()
{
    PanelWindow w;
    w.setHornInputs(midrange());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* bendBox = Find<QLineEdit>(w, "bendBox");
    auto* kerfWidthBox = Find<QLineEdit>(w, "kerfWidthBox");
    auto* kerfSkinBox = Find<QLineEdit>(w, "kerfSkinBox");
    auto* mouthAngleBox = Find<QLineEdit>(w, "mouthAngleBox");
    auto* stretchValue = Find<QLabel>(w, "stretchValue");
    auto* kerfsValue = Find<QLabel>(w, "kerfsValue");
    auto* endTiltsValue = Find<QLabel>(w, "endTiltsValue");
    // Tab goes from the paper above through the bending boxes to the
    // plates' margin below.
    QWidget* order[] = {Find<QComboBox>(w, "paperBox"), bendBox, kerfWidthBox, kerfSkinBox, mouthAngleBox,
                        Find<QLineEdit>(w, "marginBox")};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QCOMPARE(order[i]->nextInFocusChain(), order[i + 1]);
    type(Find<QLineEdit>(w, "thicknessBox"), "1.2");
    type(Find<QLineEdit>(w, "throatBox"), "2.5");
    type(bendBox, "100");
    type(kerfWidthBox, "0.3");
    type(kerfSkinBox, "0.2");
    QVERIFY(w.plan());
    QCOMPARE(*w.plan()->minBendCm, 100.0);
    // Worked by hand: the stretch ends at x = 25.127794 cm, 5 kerfs 1 cm
    // deep, the first within its width of the start; the throat end tilts
    // 7.502508°.
    QVERIFY2(stretchValue->text().contains("the board must bend tighter than 100 cm from the start to x = 25.13 cm"),
             qPrintable(stretchValue->text()));
    QVERIFY2(kerfsValue->text().startsWith("Kerfs: 5 across the outer face, 1.00 cm deep"),
             qPrintable(kerfsValue->text()));
    QVERIFY(kerfsValue->text().contains("cut the board long, kerf it, then trim"));
    // At the mouth the board lies in the mouth's plane: its end is square.
    QCOMPARE(endTiltsValue->text(),
             QString::fromUtf8("End tilts: mouth end square, throat end 7.5° (inner face longer)"));
    // The first kerf lies 0.153216 cm from the start: the board is cut
    // 0.3 − 0.153216 cm long there (tests/geometry/board_reference.py).
    QCOMPARE(Find<QLabel>(w, "boardValue")->text(), QString::fromUtf8("36.00 × 20.12 × 1.20 cm"));
    // The preview shows the kerfs, in red, and the hatched stretch.
    const auto redPixels = [&] {
        const QImage image = Find<PanelPreview>(w, "preview")->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        return red;
    };
    QVERIFY(redPixels() > 20);
    type(kerfWidthBox, "");
    QCOMPARE(redPixels(), 0);
    type(kerfWidthBox, "0.3");

    // Started at a 60° wall: the stretch now starts there and takes 3 kerfs.
    type(mouthAngleBox, "60");
    QVERIFY(std::fabs(w.plan()->startX - 0.794315278) < 1e-6);
    QVERIFY(kerfsValue->text().startsWith("Kerfs: 3 across"));
    // Steeper than a blade tilts: its complement, with the board on end.
    QCOMPARE(endTiltsValue->text(),
             QString::fromUtf8("End tilts: mouth end 60.0° (set the blade to 30.0°, cut with the board on end, outer "
                               "face against the fence), throat end 7.5° (inner face longer)"));
    // The panel's figures are those of the panel as cut: s from its start
    // (33.546659 cm, from tests/geometry/bend_reference.py); the board runs
    // 1.2·tan 60° on past it, and is as wide as the flange's outer polygon
    // (35.625120 × 20.356623 cm, tests/geometry/board_reference.py).
    QCOMPARE(Find<QLabel>(w, "lengthValue")->text(), QStringLiteral("33.55 cm"));
    QCOMPARE(Find<QLabel>(w, "boardValue")->text(), QString::fromUtf8("35.63 × 20.36 × 1.20 cm"));
}

// A box that cannot be used is marked and left out; the others still count.
void BoardWindowTest::boxesReadAndMarked_data()
{
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QStringList>("texts");          // bend, kerf width, skin, mouth angle
    QTest::addColumn<QString>("markedBox");          // empty: none
    QTest::addColumn<double>("minBendCm");           // < 0: none
    QTest::addColumn<bool>("kerfs");
    QTest::addColumn<double>("startX");
    QTest::newRow("all good") << false << QStringList{"100", "0.3", "0.2", ""} << QString() << 100.0 << true << 0.0;
    QTest::newRow("inches") << true << QStringList{"40", "0.125", "0.1", "75"} << QString() << 101.6 << true
                            << 0.0;
    QTest::newRow("bend radius not a number") << false << QStringList{"1,5,3", "", "", ""} << "bendBox" << -1.0 << false
                                              << 0.0;
    QTest::newRow("bend radius 0") << false << QStringList{"0", "", "", ""} << "bendBox" << -1.0 << false << 0.0;
    QTest::newRow("kerf without skin") << false << QStringList{"100", "0.3", "", ""} << "kerfSkinBox" << 100.0 << false
                                       << 0.0;
    QTest::newRow("skin as thick as the board")
        << false << QStringList{"100", "0.3", "1.2", ""} << "kerfSkinBox" << 100.0 << false << 0.0;
    QTest::newRow("kerfs without a bend radius")
        << false << QStringList{"", "0.3", "0.2", ""} << "kerfWidthBox" << -1.0 << false << 0.0;
    QTest::newRow("wall angle over 90") << false << QStringList{"", "", "", "95"} << "mouthAngleBox" << -1.0 << false
                                        << 0.0;
    QTest::newRow("wall angle past the end") << false << QStringList{"", "", "", "1"} << "mouthAngleBox" << -1.0
                                             << false << 0.0;
}

void BoardWindowTest::boxesReadAndMarked()
{
    QFETCH(bool, inches);
    QFETCH(QStringList, texts);
    QFETCH(QString, markedBox);
    QFETCH(double, minBendCm);
    QFETCH(bool, kerfs);
    QFETCH(double, startX);

    PanelWindow w;
    w.setHornInputs(midrange(inches ? UnitSystem::Inches : UnitSystem::Metric));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    type(Find<QLineEdit>(w, "thicknessBox"), inches ? "0.5" : "1.2");
    QLineEdit* boxes[] = {Find<QLineEdit>(w, "bendBox"), Find<QLineEdit>(w, "kerfWidthBox"),
                          Find<QLineEdit>(w, "kerfSkinBox"), Find<QLineEdit>(w, "mouthAngleBox")};
    for (int i = 0; i < 4; ++i)
        type(boxes[i], texts[i]);

    QVERIFY(w.plan());
    for (QLineEdit* box : boxes)
        QCOMPARE(marked(box), box->objectName() == markedBox);
    if (!markedBox.isEmpty())
        QVERIFY(!Find<QLabel>(w, "inputNote")->text().isEmpty());
    QCOMPARE(w.plan()->minBendCm.has_value(), minBendCm >= 0.0);
    if (minBendCm >= 0.0)
        QVERIFY(std::fabs(*w.plan()->minBendCm - minBendCm) < 1e-12);
    QCOMPARE(w.plan()->kerfWidthCm.has_value(), kerfs);
    if (inches) {
        // 0.125 in and 0.1 in, read as inches.
        QVERIFY(std::fabs(*w.plan()->kerfWidthCm - 0.3175) < 1e-12);
        QVERIFY(std::fabs(*w.plan()->kerfSkinCm - 0.254) < 1e-12);
        QCOMPARE(w.plan()->mouthAngleDeg, 75.0);
        QVERIFY(w.plan()->startX > 0.0);
    } else {
        QCOMPARE(w.plan()->startX, startX);
    }
}

QTEST_MAIN(BoardWindowTest)
#include "board_window_test.moc"
