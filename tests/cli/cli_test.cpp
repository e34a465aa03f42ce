#include "cli/options.h"

#include <QProcess>
#include <QtTest>

using namespace flarenwood;

namespace {

struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Result runCli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(FLARENWOOD_CLI), args);
    if (!p.waitForFinished(120000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

private slots:
    void defaultHorn();
    void inchesAndDecimals();
    void badOptions_data();
    void badOptions();
    void beyondWorkingRange_data();
    void beyondWorkingRange();
    void helpAndVersion();
    void parsesProgramRules();
};

void CliTest::defaultHorn()
{
    const auto r = runCli({});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.isEmpty());
    const QByteArray firstFive =
        "Flarenwood\nmetrics (cm)\nx\tr\tA\txProj\th\tb\n"
        "0.00\t36.50\t4185.23\t0.00\t36.08\t19.33\n"
        "1.00\t33.15\t3451.84\t3.52\t32.76\t17.56\n";
    QCOMPARE(firstFive.size(), 112);
    QVERIFY(r.out.startsWith(firstFive));
    const auto lines = r.out.split('\n');
    QCOMPARE(lines.size(), 3 + 101 + 1); // the text ends with a line feed
    QCOMPARE(lines[3 + 100], QByteArray("100.00\t1.74\t9.46\t111.17\t1.72\t0.92"));
    QVERIFY(!r.out.contains('\0') && !r.out.contains('\r'));
}

void CliTest::inchesAndDecimals()
{
    const auto inches = runCli({"--inches", "--length", "0.5"});
    QCOMPARE(inches.exitCode, 0);
    const auto lines = inches.out.split('\n');
    QCOMPARE(lines[1], QByteArray("inches (\")"));
    // 0.5 inches is raised to 2 cm: rows for 0, 1 and 2 cm, all at the low step.
    QVERIFY(lines[3].startsWith("0.00\t"));
    QCOMPARE(lines[4], QByteArray("0.39\t13.05\t535.04\t1.37\t12.90\t6.91"));
    QVERIFY(lines[5].startsWith("0.79\t"));
    QCOMPARE(inches.out.count('\n'), 3 + 3);
    const auto precise = runCli({"--length=2", "--decimals", "6", "--zones", "1,1"});
    QCOMPARE(precise.exitCode, 0);
    QVERIFY(precise.out.contains("\n1.000000\t33.147473\t"));
    QVERIFY(precise.out.contains("\t3.515894\t"));
}

void CliTest::badOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("mentions");
    QTest::newRow("letters") << QStringList{"--frequency", "abc"} << QByteArray("'abc' for --frequency");
    QTest::newRow("trailing text") << QStringList{"--length", "12cm"} << QByteArray("'12cm' for --length");
    QTest::newRow("decimal sides") << QStringList{"--sides", "7.5"} << QByteArray("'7.5' for --sides");
    QTest::newRow("empty value") << QStringList{"--sides="} << QByteArray("'' for --sides");
    QTest::newRow("one zone") << QStringList{"--zones", "0.5"} << QByteArray("'0.5' for --zones");
    QTest::newRow("decimals range") << QStringList{"--decimals", "16"} << QByteArray("'16' for --decimals");
    QTest::newRow("missing value") << QStringList{"--length"} << QByteArray("--length needs a value");
    QTest::newRow("unknown") << QStringList{"--colour", "red"} << QByteArray("unknown option '--colour'");
}

void CliTest::badOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, mentions);
    const auto r = runCli(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(mentions), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
}

void CliTest::beyondWorkingRange_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("long") << QStringList{"--length", "1e6"}
                          << QByteArray("flarenwood-cli: The length of 1000000 cm is beyond the working range of the "
                                        "tractrix profile at this frequency (about 25870 cm).\n");
    QTest::newRow("beyond the double range")
        << QStringList{"--length", "1e999"}
        << QByteArray("flarenwood-cli: The length of 1.79769e+308 cm is beyond the working range of the "
                      "tractrix profile at this frequency (about 25870 cm).\n");
    QTest::newRow("no usable mouth") << QStringList{"--frequency", "1e200"}
                                     << QByteArray("flarenwood-cli: A frequency of 1e+200 Hz gives no tractrix profile "
                                                   "that can be calculated, whatever the length.\n");
    QTest::newRow("no length helps") << QStringList{"--frequency", "99999999", "--length", "2"}
                                     << QByteArray("flarenwood-cli: A frequency of 99999999 Hz gives no tractrix "
                                                   "profile that can be calculated, whatever the length.\n");
}

void CliTest::beyondWorkingRange()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const auto r = runCli(args);
    QCOMPARE(r.exitCode, 3);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err, message);
}

void CliTest::helpAndVersion()
{
    const auto help = runCli({"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith("usage: flarenwood-cli"));
    QVERIFY(help.out.contains("--version"));
    // The name as the Info window's heading shows it, the version as the main window does.
    const auto version = runCli({"--length", "7", "--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("Flarenwood calculations version 2.0\n"));
    QVERIFY(version.err.isEmpty());
    QCOMPARE(runCli({"--version=1"}).exitCode, 2);
}

void CliTest::parsesProgramRules()
{
    const auto parsed = cli::ParseOptions({"--sides", "0", "--zones", "0.8,0.2", "--frequency", "0.5"});
    const auto* o = std::get_if<cli::Options>(&parsed);
    QVERIFY(o);
    QCOMPARE(o->sides, 1u);
    QCOMPARE(o->zones.highEnd, 0.8);
    QCOMPARE(o->zones.mediumEnd, 0.8);
    const auto wrapped = cli::ParseOptions({"--sides", "-3", "--zones", "-1,7"});
    QCOMPARE(std::get<cli::Options>(wrapped).sides, 4294967293u);
    QCOMPARE(std::get<cli::Options>(wrapped).zones.highEnd, 0.0);
    QCOMPARE(std::get<cli::Options>(wrapped).zones.mediumEnd, 1.0);
}

QTEST_GUILESS_MAIN(CliTest)
#include "cli_test.moc"
