// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's board options: the bend stretch, the kerf table,
// the start at a mouth angle and the end tilts, and their refusals.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "common/cli_run.h"

namespace {

// The 6-sided 300 Hz midrange horn, 40 cm cut at a 2.5 cm throat, 12 mm board.
const QStringList kMidrange = {"--frequency", "300", "--sides", "6", "--length", "40", "--throat-radius", "2.5",
                               "--thickness", "1.2"};
const QStringList kKerfs = {"--min-bend", "100", "--kerf-width", "0.3", "--kerf-skin", "0.2"};

constexpr double kMicro = 1e-6;

} // namespace

class BoardsCliTest : public QObject {
    Q_OBJECT

private slots:
    void kerfTable_data();
    void kerfTable();
    void jsonEnds_data();
    void jsonEnds();
    void panelTableFromTheStart();
    void boardOfAPanel_data();
    void boardOfAPanel();
    void refusals_data();
    void refusals();
};

// Kerf rows (n, x, s) in the unit of the table. The midrange horn's figures
// were worked out by hand; the others by tests/geometry/bend_reference.py.
void BoardsCliTest::kerfTable_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<double>>("kerfs");
    QTest::newRow("midrange horn") << kMidrange + kKerfs << 5
                                   << QList<double>{1, 0.014195, 0.153216, 3, 1.942449, 4.301384, 5, 15.271099, 19.990856};
    QTest::newRow("midrange horn from 60 degrees")
        << kMidrange + kKerfs + QStringList{"--mouth-angle", "60"} << 3
        << QList<double>{1, 1.708717769, 1.621128162, 3, 14.990684535, 17.385843274};
    QTest::newRow("inches, 4 sides, from 75 degrees")
        << QStringList{"--inches", "--sides", "4", "--length", "40", "--thickness", "0.75", "--min-bend", "30",
                       "--kerf-width", "0.125", "--kerf-skin", "0.5", "--mouth-angle", "75"}
        << 2 << QList<double>{1, 0.404457588, 0.914474020, 2, 3.465749626, 5.466960053};
    QTest::newRow("the board takes it all") << kMidrange + QStringList{"--min-bend", "5", "--kerf-width", "0.3",
                                                                       "--kerf-skin", "0.2", "--mouth-angle", "20"}
                                            << 0 << QList<double>{};
}

void BoardsCliTest::kerfTable()
{
    QFETCH(QStringList, args);
    QFETCH(int, count);
    QFETCH(QList<double>, kerfs);
    const auto r = runCli(args + QStringList{"--kerfs", "--decimals", "9"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.isEmpty());
    const auto rows = cellsOf(r.out, '\t');
    QCOMPARE(rows.size(), count + 1);
    QCOMPARE(rows[0], (QByteArrayList{"n", "x", "s", "rho"}));
    for (qsizetype i = 0; i + 2 < kerfs.size(); i += 3) {
        const auto& row = rows.at(qsizetype(kerfs[i]));
        QCOMPARE(row[0].toDouble(), kerfs[i]);
        QVERIFY2(std::fabs(row[1].toDouble() - kerfs[i + 1]) <= kMicro, row[1].constData());
        QVERIFY2(std::fabs(row[2].toDouble() - kerfs[i + 2]) <= kMicro, row[2].constData());
        QVERIFY(row[3].toDouble() > 0.0);
    }
}

// bendLimitX < 0 stands for null.
void BoardsCliTest::jsonEnds_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("startTilt");
    QTest::addColumn<double>("endX");
    QTest::addColumn<double>("endTilt");
    QTest::addColumn<double>("bendLimitX");
    QTest::addColumn<int>("kerfCount");
    // Square at the mouth: a start tilt of 0.
    QTest::newRow("midrange horn, kerfs") << kMidrange + kKerfs << 0.0 << 0.0 << 30.763837342 << 7.502508
                                          << 25.127794 << 5;
    QTest::newRow("midrange horn, no bend radius") << kMidrange << 0.0 << 0.0 << 30.763837342 << 7.502508 << -1.0
                                                   << 0;
    QTest::newRow("midrange horn from 58.5 degrees")
        << kMidrange + kKerfs + QStringList{"--mouth-angle", "58.5"} << 0.924598244 << 58.5 << 30.763837342
        << 7.502507665 << 25.127794464 << 3;
    QTest::newRow("inches from 75 degrees")
        << QStringList{"--inches", "--sides", "4", "--length", "40", "--thickness", "0.75", "--min-bend", "30"}
               + QStringList{"--mouth-angle", "75"}
        << 0.061040177 << 75.0 << 40.0 << 2.311752936 << 7.780512015 << 0;
}

void BoardsCliTest::jsonEnds()
{
    QFETCH(QStringList, args);
    QFETCH(double, startX);
    QFETCH(double, startTilt);
    QFETCH(double, endX);
    QFETCH(double, endTilt);
    QFETCH(double, bendLimitX);
    QFETCH(int, kerfCount);
    for (const char* table : {"--panel", "--kerfs"}) {
        if (QByteArray(table) == "--kerfs" && !args.contains("--kerf-width"))
            continue;
        const auto r = runCli(args + QStringList{table, "--format", "json"});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        const auto close = [&](const char* key, double expected) {
            const double got = o.value(QLatin1String(key)).toDouble(std::nan(""));
            return qPrintable(QStringLiteral("%1 = %2, expected %3").arg(key).arg(got, 0, 'f', 9).arg(expected));
        };
        const auto ok = [&](const char* key, double expected) {
            return std::fabs(o.value(QLatin1String(key)).toDouble(std::nan("")) - expected) <= kMicro;
        };
        QVERIFY2(ok("startX", startX), close("startX", startX));
        QVERIFY2(ok("startTilt", startTilt), close("startTilt", startTilt));
        QVERIFY2(ok("endX", endX), close("endX", endX));
        QVERIFY2(ok("endTilt", endTilt), close("endTilt", endTilt));
        if (bendLimitX < 0.0) {
            QVERIFY(o.contains("bendLimitX"));
            QVERIFY(o.value("bendLimitX").isNull());
        } else {
            QVERIFY2(ok("bendLimitX", bendLimitX), close("bendLimitX", bendLimitX));
        }
        QCOMPARE(o.value("kerfCount").toInt(-1), kerfCount);
        if (QByteArray(table) == "--kerfs")
            QCOMPARE(o.value("rows").toArray().size(), kerfCount);
    }
}

// The first row is the start, then every whole centimetre beyond it, then
// the end; s and edge count from the start.
void BoardsCliTest::panelTableFromTheStart()
{
    const auto r = runCli(kMidrange + QStringList{"--mouth-angle", "60", "--panel", "--decimals", "9"});
    QCOMPARE(r.exitCode, 0);
    const auto rows = cellsOf(r.out, '\t');
    QCOMPARE(rows[0][0], QByteArray("x"));
    QVERIFY(std::fabs(rows[1][0].toDouble() - 0.794315278) <= kMicro);
    QCOMPARE(rows[1][4].toDouble(), 0.0);
    QCOMPARE(rows[1][5].toDouble(), 0.0);
    QCOMPARE(rows[2][0].toDouble(), 1.0);
    QCOMPARE(rows[3][0].toDouble(), 2.0);
    QVERIFY(std::fabs(rows.back()[0].toDouble() - 30.763837342) <= kMicro);
    QVERIFY(std::fabs(rows.back()[4].toDouble() - 33.546658890) <= kMicro);
    QVERIFY(std::fabs(rows.back()[5].toDouble() - 34.568856398) <= kMicro);
    QCOMPARE(rows.size(), 1 + 1 + 30 + 1);
}

// The board each panel is cut from, in the json in the table's unit and in
// the templates' title block: figures from tests/geometry/board_reference.py.
void BoardsCliTest::boardOfAPanel_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("boardLength");
    QTest::addColumn<double>("boardWidth");
    QTest::addColumn<QStringList>("title");
    QTest::newRow("bass from 60 degrees")
        << QStringList{"--frequency", "45", "--sides", "7", "--length", "190", "--thickness", "1.8",
                       "--throat-radius", "8", "--mouth-angle", "60"}
        << 211.718834432 << 102.279616991
        << QStringList{"Panel length 208.60 cm (middle line)", "Board per panel 211.72 × 102.28 × 1.80 cm",
                       "  (the outer face runs 3.12 cm past the mouth end)"};
    QTest::newRow("midrange in inches from 75 degrees")
        << QStringList{"--inches", "--frequency", "300", "--sides", "6", "--length", "14", "--thickness", "0.5",
                       "--throat-radius", "1", "--mouth-angle", "75"}
        << 15.652508131 << 9.886233081
        << QStringList{"Panel length 13.786 in (13 25/32) (middle line)",
                       "Board per panel 15.653 × 9.886 × 0.500 in (15 21/32 × 9 7/8 × 1/2)",
                       "  (the outer face runs 1.866 in (1 7/8) past the mouth end)"};
    QTest::newRow("midrange with a kerf near the mouth")
        << kMidrange + kKerfs << 36.002897941 << 20.120753218
        << QStringList{"Board per panel 36.00 × 20.12 × 1.20 cm", "  (0.15 cm longer for kerfs near an end)"};
}

void BoardsCliTest::boardOfAPanel()
{
    QFETCH(QStringList, args);
    QFETCH(double, boardLength);
    QFETCH(double, boardWidth);
    QFETCH(QStringList, title);
    const auto r = runCli(args + QStringList{"--panel", "--format", "json"});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QVERIFY2(std::fabs(o.value("boardLength").toDouble() - boardLength) <= 5e-8, r.out.constData());
    QVERIFY2(std::fabs(o.value("boardWidth").toDouble() - boardWidth) <= 5e-8, r.out.constData());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("panel.svg");
    QCOMPARE(runCli(args + QStringList{"--template", path}).exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    for (const QString& line : title)
        QVERIFY2(svg.contains(QLatin1Char('>') + line.toHtmlEscaped() + QLatin1Char('<')), qPrintable(line));
}

void BoardsCliTest::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("kerfs and panel") << kMidrange + kKerfs + QStringList{"--kerfs", "--panel"};
    QTest::newRow("kerf table without kerfs") << kMidrange + QStringList{"--min-bend", "100", "--kerfs"};
    QTest::newRow("kerfs without a bend radius")
        << kMidrange + QStringList{"--kerf-width", "0.3", "--kerf-skin", "0.2", "--panel"};
    QTest::newRow("skin as thick as the board")
        << kMidrange + kKerfs + QStringList{"--kerf-skin", "1.2", "--panel"};
    QTest::newRow("kerf width without skin")
        << kMidrange + QStringList{"--min-bend", "100", "--kerf-width", "0.3", "--panel"};
    QTest::newRow("negative bend radius") << kMidrange + QStringList{"--min-bend", "-1", "--panel"};
    QTest::newRow("mouth angle 0") << kMidrange + QStringList{"--mouth-angle", "0", "--panel"};
    QTest::newRow("mouth angle 91") << kMidrange + QStringList{"--mouth-angle", "91", "--panel"};
    QTest::newRow("mouth angle not a number") << kMidrange + QStringList{"--mouth-angle", "sixty", "--panel"};
    QTest::newRow("start beyond the end") << QStringList{"--length", "2", "--mouth-angle", "20", "--panel"};
    QTest::newRow("bend radius without a panel") << QStringList{"--min-bend", "100"};
    QTest::newRow("kerfs flag with a value") << kMidrange + kKerfs + QStringList{"--kerfs=yes"};
}

void BoardsCliTest::refusals()
{
    QFETCH(QStringList, args);
    const auto r = runCli(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY(r.err.startsWith("flarenwood-cli: "));
    QCOMPARE(r.err.count('\n'), 1);
}

QTEST_GUILESS_MAIN(BoardsCliTest)
#include "boards_cli_test.moc"
