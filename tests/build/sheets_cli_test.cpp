// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's sheets read back by ezdxf as a shop reads them, its saw table
// against the middle line's length worked out here by quadrature, and its
// one-line refusals.

#include "common/cli_run.h"
#include "common/tractrix_reference.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const QStringList kBass = {"--frequency", "45",         "--sides", "7", "--length", "190", "--thickness", "1.8",
                           "--throat-radius", "8", "--mouth-angle", "60"};

QByteArray readSheets(const QString& dir, const QString& kerf, const QString& trim)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(FLARENWOOD_SOURCE_DIR "/tests/build/read_sheets.py"), dir, kerf, trim});
    p.waitForFinished(120000);
    return p.readAllStandardOutput().trimmed() + p.readAllStandardError().trimmed();
}

} // namespace

class SheetsCliTest : public QObject {
    Q_OBJECT
private slots:
    void sheetsReadBack_data();
    void sheetsReadBack();
    void sawTable();
    void buildBook();
    void refusals_data();
    void refusals();
};

void SheetsCliTest::sheetsReadBack_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("kerf");
    QTest::addColumn<QString>("trim");
    QTest::addColumn<QStringList>("parts");     // on the cut list, among others
    QTest::newRow("bass on 2440 x 1220") << kBass << "4" << "10"
                                         << QStringList{"panel", "throat plate", "mouth flange 1/4", "former 3"};
    // 2.1 m panels on 2 m sheets: each cut in two, with splice plates.
    QTest::newRow("bass on 2000 x 1525, panels split")
        << (kBass + QStringList{"--sheet", "2000,1525", "--formers", "2"}) << "6" << "15"
        << QStringList{"panel 1/2", "panel 2/2", "splice plate 1", "former 2"};
    // A 45 cm panel fits a 43 cm square only aslant, across the grain: it
    // is cut in two lengths instead.
    QTest::newRow("small panels on a 450 mm square, split")
        << QStringList{"--frequency", "300", "--sides", "8", "--length", "40", "--thickness", "1.2", "--formers", "1",
                       "--sheet", "450,450"}
        << "4" << "10" << QStringList{"panel 1/2", "panel 2/2", "splice plate 1"};
    QTest::newRow("12 sides on 4x8 ft, a driver")
        << QStringList{"--thickness", "1.8", "--sheet", "4x8ft", "--driver-mount", "4xM6", "--former-spacing", "20"}
        << "3" << "5" << QStringList{"panel", "throat plate", "former 4"};
}

void SheetsCliTest::sheetsReadBack()
{
    QFETCH(QStringList, args);
    QFETCH(QString, kerf);
    QFETCH(QString, trim);
    QFETCH(QStringList, parts);
    QTemporaryDir dir;
    const Result r = runCli(args + QStringList{"--sheet-layout", dir.path(), "--saw-kerf", kerf, "--sheet-trim", trim});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(readSheets(dir.path(), kerf, trim), QByteArray("ok"));
    QFile csv(dir.filePath("cut-list.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArrayList> rows = cellsOf(csv.readAll(), ',');
    QCOMPARE(rows.front(), (QByteArrayList{"part", "count", "length", "width", "thickness", "sheet"}));
    QStringList names;
    for (qsizetype i = 1; i < rows.size(); ++i)
        names << QString::fromUtf8(rows[i][0]);
    for (const QString& part : parts)
        QVERIFY2(names.contains(part), qPrintable(names.join('|')));
}

void SheetsCliTest::sawTable()
{
    const Result r = runCli(kBass + QStringList{"--saw-table", "--format", "json", "--decimals", "6"});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    const QJsonArray rows = o["rows"].toArray();
    QVERIFY(rows.size() > 30);
    // The middle line (x, k·r(x)) from the panel's start, by Simpson's rule
    // over the x of each row: every row is 5 cm on from the one before, but
    // the last, at the panel's end.
    const double a = 34400.0 / (2.0 * M_PI * 45.0);
    const double k = std::sqrt(M_PI / (7 * std::tan(M_PI / 7)));
    const auto slope = [&](double x) {
        const double r = TractrixRadiusByBisection(a, x);
        return std::sqrt(1.0 + k * k * r * r / (a * a - r * r));
    };
    double s = 0.0;
    double previousX = rows[0].toObject()["x"].toDouble();
    QCOMPARE(rows[0].toObject()["s"].toDouble(), 0.0);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        const double x = row["x"].toDouble();
        constexpr int kSteps = 200;
        const double h = (x - previousX) / kSteps;
        double sum = slope(previousX) + slope(x);
        for (int j = 1; j < kSteps; ++j)
            sum += (j % 2 ? 4.0 : 2.0) * slope(previousX + j * h);
        s += sum * h / 3.0;
        previousX = x;
        QVERIFY2(std::abs(row["s"].toDouble() - s) < 1e-3, qPrintable(QString("row %1: %2 against %3").arg(i)
                                                                        .arg(row["s"].toDouble()).arg(s)));
        if (i + 1 < rows.size())
            QCOMPARE(row["s"].toDouble(), 5.0 * i);
        // Below 45 degrees the blade is set to the bevel itself.
        QCOMPARE(row["saw"].toDouble(), row["bevel"].toDouble());
    }
    // The bevel grows from 12.5 to 25.4 degrees toward the throat.
    QCOMPARE(QString::number(o["smallestBevel"].toDouble(), 'f', 1), QString("12.5"));
    QCOMPARE(QString::number(o["largestBevel"].toDouble(), 'f', 1), QString("25.4"));
    // The mouth end stands 60 degrees from square: past what a blade
    // tilts, so it is cut on end at the complement.
    QCOMPARE(o["startTilt"].toDouble(), 60.0);
    QCOMPARE(o["startSaw"].toDouble(), 30.0);
    QCOMPARE(o["startOnEnd"].toDouble(), 1.0);
    QVERIFY(r.err.contains("cut at 12.5\xC2\xB0 and plane to the lines marked across the panel every 5 cm"));
    QVERIFY(r.err.contains("mouth end tilted 60.0\xC2\xB0: set the blade to 30.0\xC2\xB0, cut with the board on end"));
}

void SheetsCliTest::buildBook()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("bass.pdf");
    const Result r = runCli(kBass + QStringList{"--build-book", pdf, "--driver-mount", "4xM6", "--exit-diameter", "50.8"});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY(r.out.isEmpty());
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished(120000));
    const QByteArray all = text.readAllStandardOutput();
    // The book's own pages, in order, then every part at real size.
    qsizetype at = 0;
    for (const char* heading : {"Build book", "Cut list (mm)", "Sheet 1 of", "Saw settings", "Kerfs", "Formers",
                                "Assembly", "Horn panel at real size (1:1)", "throat plate at real size (1:1)",
                                "1/4 at real size (1:1)", "former 3 at real size (1:1)"}) {
        const qsizetype next = all.indexOf(heading, at);
        QVERIFY2(next >= 0, heading);
        at = next;
    }
    // The tiles carry the check bars, as the templates do.
    QVERIFY(all.count("100 mm: check with a ruler") > 20);
    // The saw page says how to cut the changing bevel.
    QVERIFY(all.contains("cut at 12.5\xC2\xB0 and"));
}

void SheetsCliTest::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("words");
    QTemporaryDir dir;
    const QString out = QDir::tempPath() + "/flarenwood-sheets-refused";
    QTest::newRow("sheet smaller than a split part")
        << (kBass + QStringList{"--sheet-layout", out, "--sheet", "600,400"}) << "even after splitting";
    QTest::newRow("bolts into the exit")
        << (kBass + QStringList{"--sheet-layout", out, "--driver-mount", "1in-3xM6", "--exit-diameter", "50.8"})
        << "run into the 50.8 mm exit";
    QTest::newRow("no such sheet") << QStringList{"--saw-table", "--sheet", "A4"} << "the sheet is W,H in mm";
    QTest::newRow("kerf below 0") << QStringList{"--saw-table", "--saw-kerf", "-1"} << "--saw-kerf: expected";
    QTest::newRow("half a former") << QStringList{"--saw-table", "--formers", "2.5"} << "--formers: expected";
    QTest::newRow("a driver without output") << QStringList{"--driver-mount", "4xM6"} << "need --build-book";
    QTest::newRow("not a mount") << QStringList{"--saw-table", "--driver-mount", "8xM5"} << "the driver mount is";
}

void SheetsCliTest::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, words);
    const Result r = runCli(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(words.toUtf8()), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY(r.out.isEmpty());
}

QTEST_GUILESS_MAIN(SheetsCliTest)
#include "sheets_cli_test.moc"
