// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's profile options: the refusals, and the panel table of an
// exponential against figures worked out apart from the program.

#include "common/cli_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class ProfileCliTest : public QObject {
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
    void exponentialPanel();
    void designKeepsTheProfile();
};

void ProfileCliTest::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("line");
    const QStringList exp70{"--profile", "exponential", "--frequency", "70", "--length", "150"};
    QTest::newRow("plain table") << QStringList{"--profile", "hypex"}
                                 << QByteArray("--profile hypex needs --panel, --kerfs, --template, --acoustics or a "
                                               "build output: the results table is the tractrix's");
    QTest::newRow("no throat") << exp70 + QStringList{"--panel"} << QByteArray("the exponential profile needs a throat radius");
    QTest::newRow("another's input") << exp70 + QStringList{"--panel", "--throat-radius", "2.5", "--coverage-angle", "40"}
                                     << QByteArray("--coverage-angle belongs to --profile waveguide, not exponential");
    QTest::newRow("input without profile") << QStringList{"--panel", "--hypex-t", "0.5"}
                                           << QByteArray("--hypex-t belongs to --profile hypex, not tractrix");
    QTest::newRow("T below 0") << QStringList{"--panel", "--profile", "hypex", "--hypex-t", "-0.5"}
                               << QByteArray("invalid value '-0.5' for --hypex-t: expected a number of 0 or more");
    QTest::newRow("90 degrees") << QStringList{"--panel", "--profile", "waveguide", "--coverage-angle", "90"}
                                << QByteArray("invalid value '90' for --coverage-angle: expected a number above 0 and below 90");
    QTest::newRow("cone narrowing") << QStringList{"--panel", "--profile", "conical", "--throat-radius", "5", "--mouth-radius", "4"}
                                    << QByteArray("the conical profile's mouth radius must be at least its throat radius (5 cm)");
    QTest::newRow("file without points") << QStringList{"--panel", "--profile", "file"}
                                         << QByteArray("--profile file needs --profile-file");
    QTest::newRow("unknown") << QStringList{"--panel", "--profile", "spherical"}
                             << QByteArray("invalid value 'spherical' for --profile: expected tractrix, exponential, "
                                           "hypex, conical, waveguide or file");
}

void ProfileCliTest::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, line);
    const Result r = runCli(args);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.err, "flarenwood-cli: " + line + '\n');
    QVERIFY(r.out.isEmpty());
}

void ProfileCliTest::exponentialPanel()
{
    const Result r = runCli({"--panel", "--profile", "exponential", "--frequency", "70", "--length", "150",
                             "--throat-radius", "2.5", "--sides", "12"});
    QCOMPARE(r.exitCode, 0);
    const auto rows = cellsOf(r.out, '\t');
    QCOMPARE(rows.first(), (QByteArrayList{"x", "r", "h", "b", "s", "edge", "bevel", "bOut", "rho"}));
    QCOMPARE(rows.size(), 1 + 151);
    // The mouth, 2.5·e^(150/x0) with x0 = 34400 / (2π·70); x = 50, from the
    // reference script's panel (tests/geometry/panel_profile_reference.py);
    // the throat.
    QCOMPARE(rows[1].mid(0, 2), (QByteArrayList{"0.00", "17.02"}));
    QCOMPARE(rows[51], (QByteArrayList{"50.00", "8.98", "8.87", "4.76", "50.65", "50.69", "14.90", "4.76", "702.63"}));
    QCOMPARE(rows.last().mid(0, 2), (QByteArrayList{"150.00", "2.50"}));

    // Its template says which profile it is cut to.
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("panel.svg"));
    QCOMPARE(runCli({"--template", svg, "--profile", "exponential", "--frequency", "70", "--length", "150",
                     "--throat-radius", "2.5", "--sides", "12"})
                 .exitCode,
             0);
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(">Profile exponential, throat radius 2.50 cm, mouth radius 17.02 cm<"));
}

void ProfileCliTest::designKeepsTheProfile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hypex.flarenwood"));
    const QStringList hypex{"--profile", "hypex", "--hypex-t", "0.25", "--frequency", "90", "--length", "80",
                            "--throat-radius", "3"};
    QCOMPARE(runCli(hypex + QStringList{"--save-design", path}).exitCode, 0);
    const Result direct = runCli(hypex + QStringList{"--panel"});
    const Result viaDesign = runCli({"--design", path, "--panel"});
    QCOMPARE(direct.exitCode, 0);
    QCOMPARE(viaDesign.out, direct.out);
    // The results table stays the tractrix's, whatever the design's profile.
    QCOMPARE(runCli({"--design", path}).out, runCli({"--frequency", "90", "--length", "80"}).out);
}

QTEST_GUILESS_MAIN(ProfileCliTest)
#include "profile_cli_test.moc"
