// SPDX-License-Identifier: GPL-3.0-or-later
// The throat plate and the mouth flange as the tool writes them and their
// real readers see them: the DXF read back by ezdxf against the plates'
// closed forms, worked out apart from the code; a PDF page rendered by
// pdftoppm for the scale bars; and the refusals.

#include "common/cli_run.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

constexpr double kPxPerMm = 10.0; // rendered at 254 dpi

// The midrange horn: 6 sides, 300 Hz, 40 cm, a 2.5 cm throat, 12 mm board.
const QStringList kMidrange{"--frequency", "300", "--length", "40", "--sides", "6", "--throat-radius", "2.5",
                            "--thickness", "1.2"};

struct Polygon {
    QString layer;
    QList<QPointF> corners;
};

// The regular N-gon of this apothem with a flat at the bottom (y up).
QList<QPointF> expectedPolygon(int sides, double apothem)
{
    QList<QPointF> corners;
    const double corner = apothem / std::cos(M_PI / sides);
    for (int j = 0; j < sides; ++j) {
        const double a = -M_PI / 2 + M_PI / sides * (2 * j + 1);
        corners << QPointF(corner * std::cos(a), corner * std::sin(a));
    }
    return corners;
}

// Whether the two lists hold the same corners, in any order and direction,
// each within the tolerance.
bool sameCorners(const QList<QPointF>& got, const QList<QPointF>& want, double tolerance)
{
    if (got.size() != want.size())
        return false;
    for (const QPointF& w : want)
        if (std::none_of(got.begin(), got.end(), [&](const QPointF& g) {
                return std::hypot(g.x() - w.x(), g.y() - w.y()) <= tolerance;
            }))
            return false;
    return true;
}

} // namespace

class PlateTemplateTest : public QObject {
    Q_OBJECT

private slots:
    void dxfHoldsTheClosedForms_data();
    void dxfHoldsTheClosedForms();
    void refused_data();
    void refused();
    void stepSaid_data();
    void stepSaid();
    void pdfPageHasTrueScaleBars();

private:
    QTemporaryDir m_dir;
};

void PlateTemplateTest::dxfHoldsTheClosedForms_data()
{
    // Worked out apart from the program, in mm: a = 34400 / (2 pi 300);
    // k = sqrt(theta / tan theta), theta = pi / 6; r at the throat end, or
    // where tan psi = k r / sqrt(a^2 - r^2) = tan 60 degrees for the flange;
    // inner apothem k r, outer k r + T / cos psi; the square's half side is
    // the outer apothem over cos theta plus the margin.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("exitRadius");     // 0: the inner N-gon is the hole
    QTest::addColumn<double>("innerApothem");
    QTest::addColumn<double>("outerApothem");
    QTest::addColumn<double>("halfSide");
    QTest::newRow("throat plate, default margin")
        << (kMidrange + QStringList{"--part", "throat-plate"}) << 25.0 << 23.807820 << 35.911440 << 71.466960;
    QTest::newRow("throat plate, 1 cm margin")
        << (kMidrange + QStringList{"--part", "throat-plate", "--plate-margin", "1"}) << 25.0 << 23.807820
        << 35.911440 << 51.466960;
    QTest::newRow("mouth flange at 60 degrees")
        << (kMidrange + QStringList{"--part", "mouth-flange", "--mouth-angle", "60"}) << 0.0 << 152.293530
        << 176.293530 << 233.566230;
}

void PlateTemplateTest::dxfHoldsTheClosedForms()
{
    QFETCH(QStringList, args);
    QFETCH(double, exitRadius);
    QFETCH(double, innerApothem);
    QFETCH(double, outerApothem);
    QFETCH(double, halfSide);
    const QString file = m_dir.filePath(QStringLiteral("plate.dxf"));
    const Result written = runCli(args + QStringList{"--template", file});
    QCOMPARE(written.exitCode, 0);
    QVERIFY2(written.err.isEmpty(), written.err.constData());
    const Result read = RunProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("read_plate_dxf.py"), file});
    QCOMPARE(read.exitCode, 0);

    constexpr double kTolerance = 0.01; // mm
    QList<Polygon> polygons;
    struct CircleRead {
        QByteArray layer;
        double x, y, r;
    };
    QList<CircleRead> circles;
    for (const QByteArray& line : read.out.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f[0] == "audit_errors")
            QCOMPARE(f[1], QByteArray("0"));
        else if (f[0] == "circle")
            circles << CircleRead{f[1], f[2].toDouble(), f[3].toDouble(), f[4].toDouble()};
        else if (f[0] == "polygon") {
            Polygon p{QString::fromLatin1(f[1]), {}};
            for (int i = 2; i + 1 < f.size(); i += 2)
                p.corners << QPointF(f[i].toDouble(), f[i + 1].toDouble());
            polygons << p;
        }
    }
    const auto find = [&](const QString& layer, const QList<QPointF>& want) {
        return std::count_if(polygons.begin(), polygons.end(), [&](const Polygon& p) {
            return p.layer == layer && sameCorners(p.corners, want, kTolerance);
        });
    };
    const QList<QPointF> square{{-halfSide, -halfSide}, {halfSide, -halfSide}, {halfSide, halfSide}, {-halfSide, halfSide}};
    QCOMPARE(find(QStringLiteral("CUT"), square), 1);
    QCOMPARE(find(QStringLiteral("MARK"), expectedPolygon(6, innerApothem)), 1);
    QCOMPARE(find(QStringLiteral("MARK"), expectedPolygon(6, outerApothem)), 1);
    if (exitRadius > 0.0) {
        // One circle, on CUT, about the axis; nothing else is cut.
        QCOMPARE(circles.size(), 1);
        QCOMPARE(circles[0].layer, QByteArray("CUT"));
        QVERIFY(std::hypot(circles[0].x, circles[0].y) <= kTolerance);
        QVERIFY2(std::fabs(circles[0].r - exitRadius) <= kTolerance, qPrintable(QString::number(circles[0].r)));
        QCOMPARE(polygons.count(), 3);
    } else {
        QVERIFY(circles.isEmpty());
        QCOMPARE(find(QStringLiteral("CUT"), expectedPolygon(6, innerApothem)), 1);
    }
}

void PlateTemplateTest::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    const QString file = m_dir.filePath(QStringLiteral("refused.pdf"));
    QTest::newRow("flange at the full mouth")
        << (kMidrange + QStringList{"--part", "mouth-flange", "--template", file})
        << QByteArray("flarenwood-cli: the mouth flange needs a mouth angle below 90 degrees: at the full mouth the "
                      "boards lie in the flange's plane and have no footprint on it\n");
    QTest::newRow("part without a template")
        << (kMidrange + QStringList{"--part", "throat-plate", "--panel"})
        << QByteArray("flarenwood-cli: --part needs --template\n");
    QTest::newRow("unknown part") << (kMidrange + QStringList{"--part", "baffle", "--template", file})
                                  << QByteArray("flarenwood-cli: invalid value 'baffle' for --part: expected panel, "
                                                "throat-plate or mouth-flange\n");
    QTest::newRow("negative margin")
        << (kMidrange + QStringList{"--part", "throat-plate", "--plate-margin", "-1", "--template", file})
        << QByteArray("flarenwood-cli: invalid value '-1' for --plate-margin: expected a length of 0 or more\n");
    QTest::newRow("margin for the panel")
        << (kMidrange + QStringList{"--plate-margin", "2", "--template", file})
        << QByteArray("flarenwood-cli: --plate-margin needs --template with --part throat-plate or mouth-flange\n");
}

void PlateTemplateTest::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const Result r = runCli(args);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.err, message);
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("refused.pdf"))));
}

void PlateTemplateTest::stepSaid_data()
{
    // Worked out apart from the program: a = 34400 / (2 pi 45) = 121.665 cm;
    // at x = 190 cm, tau - tanh tau = 1.56166 gives r = a / cosh tau =
    // 18.893 cm, so an 8 cm exit leaves a step of 10.893 cm. At 75 in
    // (190.5 cm), r = 7.4074 in: 237.04 / 32, so 7 13/32, and the step from
    // a 3 in exit 4.4074 in, 141.04 / 32, so 4 13/32. The midrange reaches
    // its 1 in throat (r at 14 in would be 0.755 in): no step.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("step");
    const QStringList bass{"--frequency", "45", "--sides", "7", "--thickness", "1.8", "--throat-radius", "8"};
    QTest::newRow("bass, 190 cm to an 8 cm exit")
        << (bass + QStringList{"--length", "190", "--part", "throat-plate"})
        << "the horn ends at r = 18.89 cm, the exit hole (8 cm) is smaller: a step of 10.89 cm";
    QTest::newRow("bass in inches")
        << QStringList{"--inches", "--frequency", "45", "--sides", "7", "--length", "75", "--thickness", "0.7",
                       "--throat-radius", "3", "--part", "throat-plate"}
        << "the horn ends at r = 7.407 in (7 13/32), the exit hole (3 in) is smaller: a step of 4.407 in (4 13/32)";
    QTest::newRow("midrange reaches its throat")
        << QStringList{"--inches", "--frequency", "300", "--sides", "6", "--length", "14", "--thickness", "0.5",
                       "--throat-radius", "1", "--mouth-angle", "75", "--part", "throat-plate"}
        << QString();
    QTest::newRow("the flange has none")
        << (bass + QStringList{"--length", "190", "--mouth-angle", "60", "--part", "mouth-flange"}) << QString();
}

void PlateTemplateTest::stepSaid()
{
    // On standard error, on the plate beside its exit and in its title.
    QFETCH(QStringList, args);
    QFETCH(QString, step);
    const QString file = m_dir.filePath(QStringLiteral("step.pdf"));
    const Result r = runCli(args + QStringList{"--template", file});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromUtf8(r.err), step.isEmpty() ? QString() : QStringLiteral("flarenwood-cli: %1\n").arg(step));
    const QString text = QString::fromUtf8(RunProgram(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).out)
                             .simplified();
    if (step.isEmpty()) {
        QVERIFY2(!text.contains(QStringLiteral("step")), qPrintable(text));
        return;
    }
    QString title = step;
    title[0] = title[0].toUpper();
    QVERIFY2(text.contains(title), qPrintable(text));
    const QString stepOnly = step.mid(step.indexOf(QStringLiteral("a step of ")));
    QVERIFY2(text.contains(stepOnly + QStringLiteral(" to the horn")), qPrintable(text));
}

void PlateTemplateTest::pdfPageHasTrueScaleBars()
{
    // The flange spans several A4 pages; the first tile after the overview,
    // at 10 px per mm, carries both bars at 1000 px.
    const QString file = m_dir.filePath(QStringLiteral("flange.pdf"));
    QCOMPARE(runCli(kMidrange + QStringList{"--part", "mouth-flange", "--mouth-angle", "60", "--template", file}).exitCode,
             0);
    const QByteArray info = RunProgram(QStringLiteral("pdfinfo"), {file}).out;
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromLatin1(info));
    QVERIFY(pages.hasMatch() && pages.captured(1).toInt() > 2);
    const QString text = QString::fromUtf8(RunProgram(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).out);
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("the mouth (fl|\\x{FB02})ange on \\d+ pages"))));
    QVERIFY(text.contains(QStringLiteral("Print at 100 % (actual size)")));

    const QString png = m_dir.filePath(QStringLiteral("tile"));
    QCOMPARE(RunProgram(QStringLiteral("pdftoppm"), {"-r", "254", "-f", "2", "-l", "2", "-singlefile", "-png", file, png}).exitCode, 0);
    const QImage image(png + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    // The bars lie in the middle of the 6 mm bands round the window, 13 mm in
    // from the paper's edges (A4, either way round): across near the bottom,
    // down near the right.
    const auto longest = [&](QRect area, bool across) {
        area = area.intersected(image.rect());
        int best = 0;
        for (int i = across ? area.top() : area.left(); i <= (across ? area.bottom() : area.right()); ++i) {
            int run = 0;
            for (int j = across ? area.left() : area.top(); j <= (across ? area.right() : area.bottom()); ++j) {
                run = qGray(across ? image.pixel(j, i) : image.pixel(i, j)) < 128 ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    };
    const int w = image.width(), h = image.height();
    const int band = static_cast<int>(13.0 * kPxPerMm);
    const int bestAcross = longest(QRect(QPoint(100, h - band - 30), QPoint(1300, h - band + 30)), true);
    const int bestDown = longest(QRect(QPoint(w - band - 30, 100), QPoint(w - band + 30, 1300)), false);
    QVERIFY2(std::abs(bestAcross - 1000) <= 2, qPrintable(QString::number(bestAcross)));
    QVERIFY2(std::abs(bestDown - 1000) <= 2, qPrintable(QString::number(bestDown)));
}

QTEST_GUILESS_MAIN(PlateTemplateTest)
#include "plate_template_test.moc"
