// SPDX-License-Identifier: GPL-3.0-or-later
// flarenwood-cli --acoustics: the table a user reads and what it refuses.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "common/cli_run.h"

namespace {

// The midrange horn of the worked figures and its driver.
const QStringList kMidrange = {"--acoustics", "--frequency", "300", "--length", "40", "--sides", "6",
                               "--throat-radius", "2.5"};
const QStringList kDriver = {"--driver", "Re=6,Le=0.05,Bl=15,Mmd=3,Cms=0.03,Rms=1.5,Sd=40",
                             "--rear-chamber", "0.05", "--throat-chamber", "10"};

} // namespace

class AcousticsCliTest : public QObject {
    Q_OBJECT

private slots:
    void workedFigures();
    void defaultBandAndFormats();
    void inchesReadTheHornInInches();
    void refusals_data();
    void refusals();
    void mouthAngleCutsTheHorn_data();
    void mouthAngleCutsTheHorn();
    void mouthAngleRefusals_data();
    void mouthAngleRefusals();
    void listenerColumns_data();
    void listenerColumns();
    void listenerKeepsThePlainColumns();
    void polarAndCrossoverFiles();
};

void AcousticsCliTest::workedFigures()
{
    const Result r = runCli(kMidrange + kDriver + QStringList{"--at", "500,3000"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const auto rows = cellsOf(r.out, '\t');
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].mid(0, 7), (QByteArrayList{"f", "re", "im", "spl", "ze", "phase", "excursion"}));
    const double expected[2][5] = {{500.0, 102.6656, 18.6362, 48.321, 0.069152},
                                   {3000.0, 98.2166, 7.1880, -27.413, 0.0084064}};
    for (int i = 0; i < 2; ++i) {
        const QByteArrayList& c = rows[i + 1];
        QCOMPARE(c[0].toDouble(), expected[i][0]);
        QVERIFY2(std::fabs(c[3].toDouble() - expected[i][1]) < 0.02, c[3].constData());
        QVERIFY2(std::fabs(c[4].toDouble() / expected[i][2] - 1.0) < 1e-3, c[4].constData());
        QVERIFY2(std::fabs(c[5].toDouble() - expected[i][3]) < 0.1, c[5].constData());
        QVERIFY2(std::fabs(c[6].toDouble() / expected[i][4] - 1.0) < 1e-3, c[6].constData());
    }
    // The free mouth, without a driver: three columns.
    const Result free = runCli(kMidrange + QStringList{"--mouth", "free", "--at", "1000", "--format", "csv"});
    QCOMPARE(free.exitCode, 0);
    const auto freeRows = cellsOf(free.out, ',');
    QCOMPARE(freeRows[0], (QByteArrayList{"f", "re", "im"}));
    QVERIFY(std::fabs(freeRows[1][1].toDouble() - 1.366100) < 1e-3);
    QVERIFY(std::fabs(freeRows[1][2].toDouble() - 0.354704) < 1e-3);
}

void AcousticsCliTest::defaultBandAndFormats()
{
    // The bass horn: 48 per octave from 10 Hz (a quarter of 40 Hz) to 20 kHz.
    const QStringList bass = {"--acoustics", "--frequency", "40", "--length", "230", "--sides", "8"};
    const Result tsv = runCli(bass);
    QCOMPARE(tsv.exitCode, 0);
    const auto rows = cellsOf(tsv.out, '\t');
    QCOMPARE(rows.size(), 1 + 527);
    QCOMPARE(rows[1][0], QByteArray("10.000"));
    QVERIFY(rows.back()[0].toDouble() <= 20000.0 && rows.back()[0].toDouble() > 19700.0);

    const Result json = runCli(bass + QStringList{"--from", "100", "--to", "800", "--per-octave", "1", "--format", "json"});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(o["frequency"].toDouble(), 40.0);
    const QJsonArray jr = o["rows"].toArray();
    QCOMPARE(jr.size(), 4);
    QCOMPARE(jr[3].toObject()["f"].toDouble(), 800.0);
    QVERIFY(jr[0].toObject().contains("im"));
    QVERIFY(!jr[0].toObject().contains("spl"));
}

void AcousticsCliTest::inchesReadTheHornInInches()
{
    // 2.5 cm is 0.984251969 in: the same horn, read in inches.
    const Result cm = runCli(kMidrange + QStringList{"--at", "1000"});
    const Result in = runCli({"--acoustics", "--inches", "--frequency", "300", "--length", "15.7480315", "--sides",
                              "6", "--throat-radius", "0.984251969", "--at", "1000"});
    QCOMPARE(in.exitCode, 0);
    const auto a = cellsOf(cm.out, '\t'), b = cellsOf(in.out, '\t');
    QVERIFY(std::fabs(a[1][1].toDouble() - b[1][1].toDouble()) < 2e-6);
    QVERIFY(std::fabs(a[1][2].toDouble() - b[1][2].toDouble()) < 2e-6);
}

void AcousticsCliTest::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    const QString full = "Re=6,Le=0.05,Bl=15,Mmd=3,Cms=0.03,Rms=1.5,Sd=40";
    QTest::newRow("parameter missing") << QStringList{"--driver", "Re=6,Le=0.05,Bl=15,Mmd=3,Cms=0.03,Rms=1.5"} << "Sd";
    QTest::newRow("not a number") << QStringList{"--driver", "Re=6,Le=0.05,Bl=15,Mmd=3g,Cms=0.03,Rms=1.5,Sd=40"} << "Mmd";
    QTest::newRow("Re 0") << QStringList{"--driver", "Re=0,Le=0.05,Bl=15,Mmd=3,Cms=0.03,Rms=1.5,Sd=40"} << "Re must be more than 0";
    QTest::newRow("Bl negative") << QStringList{"--driver", "Re=6,Le=0.05,Bl=-15,Mmd=3,Cms=0.03,Rms=1.5,Sd=40"} << "Bl";
    QTest::newRow("Le negative") << QStringList{"--driver", "Re=6,Le=-1,Bl=15,Mmd=3,Cms=0.03,Rms=1.5,Sd=40"} << "Le must be 0 or more";
    QTest::newRow("unknown parameter") << QStringList{"--driver", full + ",Fs=30"} << "Fs";
    QTest::newRow("twice") << QStringList{"--driver", full + ",Re=4"} << "twice";
    QTest::newRow("voltage 0") << QStringList{"--driver", full, "--voltage", "0"} << "voltage must be more than 0";
    QTest::newRow("chamber negative") << QStringList{"--driver", full, "--rear-chamber", "-1"} << "rear chamber";
    QTest::newRow("chamber without driver") << QStringList{"--throat-chamber", "10"} << "needs --driver";
    QTest::newRow("unknown mouth") << QStringList{"--mouth", "horn"} << "baffle or free";
    QTest::newRow("frequency 0") << QStringList{"--at", "100,0"} << "--at";
    QTest::newRow("--at and --from") << QStringList{"--at", "100", "--from", "50"} << "cannot be combined";
    QTest::newRow("band backwards") << QStringList{"--from", "500", "--to", "100"} << "--to";
    QTest::newRow("per octave 0") << QStringList{"--per-octave", "0"} << "--per-octave";
    QTest::newRow("xmax without pe") << QStringList{"--driver", full, "--xmax", "3"} << "--xmax needs --pe";
    QTest::newRow("pe 0") << QStringList{"--driver", full, "--xmax", "3", "--pe", "0"} << "--pe";
    QTest::newRow("port without a chamber") << QStringList{"--driver", full, "--rear-port", "10,5"}
                                            << "--rear-port needs --rear-chamber";
    QTest::newRow("port without its length") << QStringList{"--driver", full, "--rear-chamber", "2", "--rear-port", "10"}
                                             << "AREA,LENGTH";
    QTest::newRow("unknown space") << QStringList{"--space", "3pi"} << "4pi, 2pi, pi or half-pi";
    QTest::newRow("polar without a driver") << QStringList{"--polar"} << "--polar needs --driver";
    QTest::newRow("polar of a free mouth") << QStringList{"--driver", full, "--polar", "--mouth", "free"}
                                           << "--polar needs --mouth baffle";
    QTest::newRow("frd without a driver") << QStringList{"--format", "frd"} << "--format frd needs --driver";
}

void AcousticsCliTest::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    const Result r = runCli(kMidrange + args);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY2(r.err.contains(says.toUtf8()), r.err.constData());
    // Without --acoustics the same options are refused as out of place.
    if (args.first() != "--driver") {
        const bool flag = args.size() == 1 || args.at(1).startsWith("--");
        const Result alone = runCli(args.mid(0, flag ? 1 : 2));
        QCOMPARE(alone.exitCode, 2);
        QVERIFY(alone.err.contains("needs --acoustics"));
    }
}

void AcousticsCliTest::mouthAngleCutsTheHorn_data()
{
    // The 60 Hz, 150 cm, 8-sided horn at 104 Hz. Cut at 60° its panels, and
    // so the horn, start 4.20 cm in, where the radius is 79.54 cm: z from a
    // Runge-Kutta integration of Webster's equation over that stretch of the
    // tractrix, with the baffled piston on that radius, is 1.0838 + 0.5241j;
    // the whole tractrix gives 1.3114 + 0.6034j.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("design");     // empty: none
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    const QByteArray horn = R"({"format": 1, "frequency": 60, "length": 150, "sides": 8)";
    QTest::newRow("option") << QStringList{"--mouth-angle", "60"} << QByteArray() << 1.0838 << 0.5241;
    QTest::newRow("with a throat beyond the length") << QStringList{"--mouth-angle", "60", "--throat-radius", "2"} << QByteArray()
                                            << 1.0838 << 0.5241;
    QTest::newRow("none: the whole tractrix") << QStringList() << QByteArray() << 1.3114 << 0.6034;
    QTest::newRow("design's angle") << QStringList() << horn + R"(, "mouthAngle": 60})" << 1.0838 << 0.5241;
    QTest::newRow("design without one") << QStringList() << horn + "}" << 1.3114 << 0.6034;
    QTest::newRow("option over the design's") << QStringList{"--mouth-angle", "90"}
                                              << horn + R"(, "mouthAngle": 60})" << 1.3114 << 0.6034;
}

void AcousticsCliTest::mouthAngleCutsTheHorn()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, design);
    QFETCH(double, re);
    QFETCH(double, im);
    QTemporaryDir dir;
    QStringList all = {"--acoustics", "--at", "104"};
    if (design.isEmpty()) {
        all += {"--frequency", "60", "--length", "150", "--sides", "8"};
    } else {
        QFile file(dir.filePath(QStringLiteral("horn.flarenwood")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(design) == design.size());
        file.close();
        all += {"--design", file.fileName()};
    }
    const Result r = runCli(all + args);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    const auto rows = cellsOf(r.out, '\t');
    QCOMPARE(rows.size(), 2);
    QVERIFY2(std::fabs(rows[1][1].toDouble() - re) < 2e-4, rows[1][1].constData());
    QVERIFY2(std::fabs(rows[1][2].toDouble() - im) < 2e-4, rows[1][2].constData());
}

void AcousticsCliTest::mouthAngleRefusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("angle 0") << QStringList{"--mouth-angle", "0"} << "the mouth angle must be more than 0";
    QTest::newRow("angle above 90") << QStringList{"--mouth-angle", "95"} << "at most 90 degrees";
    QTest::newRow("starts beyond the end") << QStringList{"--length", "3", "--mouth-angle", "60"}
                                           << "starts the panel at or beyond its end";
    // The board is outside the air: taken with the acoustics it would change
    // nothing, whichever comes last.
    QTest::newRow("thickness, then the angle") << QStringList{"--thickness", "1", "--mouth-angle", "60"}
                                               << "--thickness needs --panel";
    QTest::newRow("the angle, then a bend radius") << QStringList{"--mouth-angle", "60", "--min-bend", "40"}
                                                   << "--min-bend needs --panel";
}

void AcousticsCliTest::mouthAngleRefusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    const Result r = runCli(QStringList{"--acoustics", "--frequency", "60", "--sides", "8", "--at", "104"} + args);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY2(r.err.contains(says.toUtf8()), r.err.constData());
}

void AcousticsCliTest::listenerColumns_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("header");
    const QString plain = "f re im spl ze phase excursion ";
    QTest::newRow("a driver") << kDriver << plain + "axis_spl axis_phase group_delay_ms beamwidth di";
    QTest::newRow("no driver") << QStringList{} << "f re im beamwidth di";
    QTest::newRow("free, no driver") << QStringList{"--mouth", "free"} << "f re im";
    QTest::newRow("space alone") << kDriver + QStringList{"--space", "pi", "--mouth", "free"}
                                 << plain + "axis_spl axis_phase group_delay_ms";
    QTest::newRow("the limits") << kDriver + QStringList{"--xmax", "0.5", "--pe", "20"}
                                << plain + "axis_spl axis_phase group_delay_ms beamwidth di max_spl limit";
    QTest::newRow("a port") << kDriver + QStringList{"--rear-chamber", "2", "--rear-port", "10,10"}
                            << plain + "axis_spl axis_phase group_delay_ms beamwidth di port_velocity";
    QTest::newRow("a port and the limits")
        << kDriver + QStringList{"--rear-chamber", "2", "--rear-port", "10,10", "--xmax", "0.5", "--pe", "20"}
        << plain + "axis_spl axis_phase group_delay_ms beamwidth di max_spl limit port_velocity port_velocity_max";
}

void AcousticsCliTest::listenerColumns()
{
    QFETCH(QStringList, args);
    QFETCH(QString, header);
    const Result r = runCli(kMidrange + args + QStringList{"--at", "100,1000"});
    QCOMPARE(r.exitCode, 0);
    const auto rows = cellsOf(r.out, '\t');
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].join(' '), header.toUtf8());
    for (const QByteArrayList& row : rows.mid(1))
        QCOMPARE(row.size(), rows[0].size());
    // The limit is a word: in json a string.
    if (header.contains("limit")) {
        const Result json = runCli(kMidrange + args + QStringList{"--at", "100,1000", "--format", "json"});
        const QJsonArray jr = QJsonDocument::fromJson(json.out).object()["rows"].toArray();
        QCOMPARE(jr.size(), 2);
        for (const auto& row : jr)
            QVERIFY(QStringList({"xmax", "pe"}).contains(row.toObject()["limit"].toString()));
    }
}

void AcousticsCliTest::listenerKeepsThePlainColumns()
{
    // The load's and the driver's columns come first, as a reader of the
    // shorter table expects; a quarter of the space raises the power SPL by
    // 10·log10(2π/π) = 3.0103 dB and nothing else.
    const QStringList at{"--at", "80,500,3000,12000"};
    const auto wide = cellsOf(runCli(kMidrange + kDriver + at).out, '\t');
    const auto corner = cellsOf(runCli(kMidrange + kDriver + at + QStringList{"--space", "pi"}).out, '\t');
    QCOMPARE(wide[0].mid(0, 7), (QByteArrayList{"f", "re", "im", "spl", "ze", "phase", "excursion"}));
    QCOMPARE(corner.size(), wide.size());
    for (int i = 0; i < wide.size(); ++i) {
        if (i == 0)
            continue;
        QVERIFY(std::fabs(corner[i][3].toDouble() - wide[i][3].toDouble() - 10.0 * std::log10(2.0)) < 2e-4);
        QCOMPARE(corner[i][7], wide[i][7]);     // the axis does not change with the room
    }
}

void AcousticsCliTest::polarAndCrossoverFiles()
{
    const QStringList at{"--at", "500,3000"};
    const auto wide = cellsOf(runCli(kMidrange + kDriver + at).out, '\t');
    const Result polar = runCli(kMidrange + kDriver + at + QStringList{"--polar"});
    QCOMPARE(polar.exitCode, 0);
    const auto rows = cellsOf(polar.out, '\t');
    QCOMPARE(rows.size(), 1 + 2 * 19);
    QCOMPARE(rows[0], (QByteArrayList{"f", "angle", "spl"}));
    QCOMPARE(rows[1], (QByteArrayList{"500.000", "0", wide[1][7]}));
    QCOMPARE(rows[19][1], QByteArray("90"));
    QCOMPARE(rows[20][0], QByteArray("3000.000"));
    // The frd file: f, the on-axis dB and phase; the zma file: f, |Ze|, its phase.
    const auto frd = cellsOf(runCli(kMidrange + kDriver + at + QStringList{"--format", "frd"}).out, ' ');
    const auto zma = cellsOf(runCli(kMidrange + kDriver + at + QStringList{"--format", "zma"}).out, ' ');
    QCOMPARE(frd.size(), 2);
    QCOMPARE(zma.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(frd[i], (QByteArrayList{wide[i + 1][0], wide[i + 1][7], wide[i + 1][8]}));
        QCOMPARE(zma[i], (QByteArrayList{wide[i + 1][0], wide[i + 1][4], wide[i + 1][5]}));
    }
}

QTEST_GUILESS_MAIN(AcousticsCliTest)
#include "acoustics_cli_test.moc"
