// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_table.h"
#include "cli/options.h"
#include "cli/panel_request.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

using namespace flarenwood;

#include "common/cli_run.h"
#include "common/file_bytes.h"

namespace {

// The tool as a child that may write no file larger than limit bytes, as on
// a disk that fills up: a write past it fails (EFBIG) instead of the signal
// ending the process.
Result runCliWithFileLimit(const QStringList& args, rlim_t limit)
{
    QProcess p;
    // The modifier runs in the child between fork and exec, so the limit binds only the tool and
    // never the test process; soft and hard limits are both set to the same value, so the tool
    // cannot raise its own limit again.
    p.setChildProcessModifier([limit] {
        const rlimit fileSize{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        ::signal(SIGXFSZ, SIG_IGN);
    });
    // FLARENWOOD_CLI is a path the build supplies as a macro; the child starts with the test's
    // environment, since none is set here.
    p.start(QStringLiteral(FLARENWOOD_CLI), args);
    // Each run may take up to 120000 ms (two minutes); a child still running then is killed and
    // ends as a crash.
    if (!p.waitForFinished(120000))
        p.kill();
    // A crash, including the kill above, is reported as exit code -1 so that no test takes it for
    // a code the tool chose; the fields come in the order exit code, standard output, standard
    // error.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

} // namespace

// QtTest runs each private slot as one test, and a slot named X_data supplies the named rows that
// X then reads with QFETCH, once per row.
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

    // From here on the tests cover the panel table, the output formats, the templates written to
    // disk and the notices the tool prints on stderr.
    void resultsTextUnchanged_data();
    void resultsTextUnchanged();
    void panelEndsAtTheWorkedRow();
    void formats_data();
    void formats();
    void requestInCentimetres_data();
    void requestInCentimetres();
    void panelInInches();
    void throatRadiusEndsThePanel();
    void badPanelInput_data();
    void badPanelInput();
    void templateWritten_data();
    void templateWritten();
    void templateRefused_data();
    void templateRefused();
    void templateCutShort_data();
    void templateCutShort();
    void frequencyBelowOneHz();
    void panelCellsStayShort();
    void widestOuterFace_data();
    void widestOuterFace();

    // The last group checks length and side-count limits and that the option table, the help text,
    // the README and the man page all agree.
    void lengthAtOrBelowZero_data();
    void lengthAtOrBelowZero();
    void lengthBelowTheFloor_data();
    void lengthBelowTheFloor();
    void everyFieldOptionInTheTable();
    void helpIsTheReadmeBlock();
    void manPageNamesEveryOption();
    void sidesOfAPanel_data();
    void sidesOfAPanel();
};

void CliTest::defaultHorn()
{
    // With no arguments every value is the default: 150 Hz and 12 sides, as the json checks in
    // formats confirm, and a length of 100 cm.
    const auto r = runCli({});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.isEmpty());
    // The title line, the unit line, the header and the rows at x = 0 and x = 1 cm.
    const QByteArray firstFive =
        "Flarenwood\nmetrics (cm)\nx\tr\tA\txProj\th\tb\n"
        "0.00\t36.50\t4185.23\t0.00\t36.08\t19.33\n"
        "1.00\t33.15\t3451.84\t3.52\t32.76\t17.56\n";
    // Counting the literal's bytes guards against an edit to the expected text itself that would
    // still pass startsWith.
    QCOMPARE(firstFive.size(), 112);
    QVERIFY(r.out.startsWith(firstFive));
    const auto lines = r.out.split('\n');
    // Three lines before the table, 101 rows for x = 0 to 100 cm in 1 cm steps, and one empty
    // piece because split leaves an empty string after the final line feed.
    QCOMPARE(lines.size(), 3 + 101 + 1); // the text ends with a line feed
    // Index 103 is the last row, x = 100 cm.
    QCOMPARE(lines[3 + 100], QByteArray("100.00\t1.74\t9.46\t111.17\t1.72\t0.92"));
    // Only bare line feeds end lines: no carriage returns and no stray NUL bytes.
    QVERIFY(!r.out.contains('\0') && !r.out.contains('\r'));
}

void CliTest::inchesAndDecimals()
{
    // 0.5 in is 1.27 cm, under the 2 cm floor, so the run covers 0 to 2 cm while printing every
    // length in inches.
    const auto inches = runCli({"--inches", "--length", "0.5"});
    QCOMPARE(inches.exitCode, 0);
    const auto lines = inches.out.split('\n');
    QCOMPARE(lines[1], QByteArray("inches (\")"));
    // 0.5 inches is raised to 2 cm: rows for 0, 1 and 2 cm, all at the low step.
    QVERIFY(lines[3].startsWith("0.00\t"));
    // The row at 1 cm appears as x = 0.39, since 1 / 2.54 = 0.3937 rounds to two decimals.
    QCOMPARE(lines[4], QByteArray("0.39\t13.05\t535.04\t1.37\t12.90\t6.91"));
    QVERIFY(lines[5].startsWith("0.79\t"));
    // Three lines before the table plus three rows gives six line feeds in all.
    QCOMPARE(inches.out.count('\n'), 3 + 3);
    // The --length=2 form with an equals sign is tested alongside the space-separated one.
    const auto precise = runCli({"--length=2", "--decimals", "6", "--zones", "1,1"});
    QCOMPARE(precise.exitCode, 0);
    // Rounded to two decimals these are the default table's 33.15 and 3.52 at x = 1, so the extra
    // decimals come from the same calculation and not from a different one.
    QVERIFY(precise.out.contains("\n1.000000\t33.147473\t"));
    QVERIFY(precise.out.contains("\t3.515894\t"));
}

void CliTest::badOptions_data()
{
    // Each row pairs the arguments with a fragment the single error line must contain, so the
    // wording around the quoted value may change without breaking the test.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("mentions");
    QTest::newRow("letters") << QStringList{"--frequency", "abc"} << QByteArray("'abc' for --frequency");
    QTest::newRow("trailing text") << QStringList{"--length", "12cm"} << QByteArray("'12cm' for --length");
    QTest::newRow("decimal sides") << QStringList{"--sides", "7.5"} << QByteArray("'7.5' for --sides");
    // An equals sign followed by nothing still counts as a value, and it is quoted as '' rather
    // than reported as missing.
    QTest::newRow("empty value") << QStringList{"--sides="} << QByteArray("'' for --sides");
    // A single number is refused; --zones takes two numbers separated by a comma.
    QTest::newRow("one zone") << QStringList{"--zones", "0.5"} << QByteArray("'0.5' for --zones");
    // 16 decimals is refused, while 15 is accepted, as panelCellsStayShort runs with it.
    QTest::newRow("decimals range") << QStringList{"--decimals", "16"} << QByteArray("'16' for --decimals");
    // The option comes last, so no value can follow it.
    QTest::newRow("missing value") << QStringList{"--length"} << QByteArray("--length needs a value");
    QTest::newRow("unknown") << QStringList{"--colour", "red"} << QByteArray("unknown option '--colour'");
    QTest::newRow("frequency 0") << QStringList{"--frequency", "0"}
                                 << QByteArray("'0' for --frequency: expected a number above 0");
    QTest::newRow("frequency below 0") << QStringList{"--frequency", "-300"} << QByteArray("'-300' for --frequency");
    // A negative zero is refused like 0, and before any output format is considered, so asking for
    // json changes nothing about the error.
    QTest::newRow("frequency 0, json") << QStringList{"--frequency=-0", "--format", "json"}
                                       << QByteArray("'-0' for --frequency");
}

void CliTest::badOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, mentions);
    const auto r = runCli(args);
    // Exit code 2 marks arguments the tool will not take at all.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    // On failure the whole stderr text is printed to show what the tool said instead.
    QVERIFY2(r.err.contains(mentions), r.err.constData());
    // The error is exactly one line: no usage text follows it.
    QCOMPARE(r.err.count('\n'), 1);
}

void CliTest::beyondWorkingRange_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    // The reach depends on the frequency: about 25870 cm at the default 150 Hz.
    QTest::newRow("long") << QStringList{"--length", "1e6"}
                          << QByteArray("flarenwood-cli: The length of 1000000 cm is beyond the working range of the "
                                        "tractrix profile at this frequency (about 25870 cm).\n");
    // 1e999 is larger than any double, yet the message prints 1.79769e+308, the largest finite
    // double, rather than infinity.
    QTest::newRow("beyond the double range")
        << QStringList{"--length", "1e999"}
        << QByteArray("flarenwood-cli: The length of 1.79769e+308 cm is beyond the working range of the "
                      "tractrix profile at this frequency (about 25870 cm).\n");
    // A frequency this high yields no profile at any length, so the message says "whatever the
    // length" instead of quoting a reach.
    QTest::newRow("no usable mouth") << QStringList{"--frequency", "1e200"}
                                     << QByteArray("flarenwood-cli: A frequency of 1e+200 Hz gives no tractrix profile "
                                                   "that can be calculated, whatever the length.\n");
    // A short length does not help: the frequency check is reported, not the length.
    QTest::newRow("no length helps") << QStringList{"--frequency", "99999999", "--length", "2"}
                                     << QByteArray("flarenwood-cli: A frequency of 99999999 Hz gives no tractrix "
                                                   "profile that can be calculated, whatever the length.\n");
}

void CliTest::beyondWorkingRange()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const auto r = runCli(args);
    // Exit code 3 separates input that parses but lies outside what the tool can calculate from
    // unparseable input, which gets code 2.
    QCOMPARE(r.exitCode, 3);
    QVERIFY(r.out.isEmpty());
    // The message is compared byte for byte, final line feed included.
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
    // --version is a flag, so giving it a value is a usage error.
    QCOMPARE(runCli({"--version=1"}).exitCode, 2);
}

void CliTest::parsesProgramRules()
{
    // Parsed in process, without a child: sides 0 is raised to 1, and a medium zone end of 0.2,
    // below the high end of 0.8, is raised to 0.8; a frequency of 0.5 passes the parser.
    const auto parsed = cli::ParseOptions({"--sides", "0", "--zones", "0.8,0.2", "--frequency", "0.5"});
    const auto* o = std::get_if<cli::Options>(&parsed);
    QVERIFY(o);
    QCOMPARE(o->sides, 1u);
    QCOMPARE(o->zones.highEnd, 0.8);
    QCOMPARE(o->zones.mediumEnd, 0.8);
    const auto wrapped = cli::ParseOptions({"--sides", "-3", "--zones", "-1,7"});
    // A negative count wraps as an unsigned 32-bit number: -3 becomes 2^32 - 3 = 4294967293.
    QCOMPARE(std::get<cli::Options>(wrapped).sides, 4294967293u);
    // Both zone ends are held to 0 through 1: -1 becomes 0 and 7 becomes 1.
    QCOMPARE(std::get<cli::Options>(wrapped).zones.highEnd, 0.0);
    QCOMPARE(std::get<cli::Options>(wrapped).zones.mediumEnd, 1.0);
}

void CliTest::resultsTextUnchanged_data()
{
    // Digests of the text the tool printed before it learnt the panel and
    // the formats; without --format it must print exactly that.
    QTest::addColumn<QStringList>("args");
    // A SHA-256 digest in lowercase hex, as toHex writes it; a change of a single byte of output
    // changes the digest.
    QTest::addColumn<QByteArray>("sha256");
    QTest::newRow("default horn") << QStringList{}
                                  << QByteArray("9186bf091efd1592bd6b21f3c978fe5a0845c8eea02351214b6f3f7f9ac28505");
    QTest::newRow("inches") << QStringList{"--inches", "--length", "40"}
                            << QByteArray("c28e83626005bf318d73ebcd3d2532653b2cbee9cfa73118cf09ed464a81ce35");
    QTest::newRow("one side, no decimals")
        << QStringList{"--sides", "1", "--decimals", "0"}
        << QByteArray("97504d3f355ecb5bd2cc38933be2aebe204b6d41f3f0c1559e6f660a325bce1a");
}

void CliTest::resultsTextUnchanged()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, sha256);
    const auto r = runCli(args);
    QCOMPARE(r.exitCode, 0);
    // Only stdout is hashed, so a notice on stderr would not fail this test.
    QCOMPARE(QCryptographicHash::hash(r.out, QCryptographicHash::Sha256).toHex(), sha256);
}

void CliTest::panelEndsAtTheWorkedRow()
{
    // 150 Hz and 12 sides are the defaults spelt out; 9 decimals leave room for the 1e-6
    // comparison below.
    const auto r = runCli({"--panel", "--frequency", "150", "--sides", "12", "--thickness", "1.2", "--decimals", "9"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.isEmpty());
    const auto rows = cellsOf(r.out, '\t');
    // One header row and 101 rows for x = 0 to 100 cm, as in the results table.
    QCOMPARE(rows.size(), 1 + 101);
    // Nine columns, and the first four repeat names from the results table.
    QCOMPARE(rows.front().join(' '), QByteArray("x r h b s edge bevel bOut rho"));
    QCOMPARE(rows[1][0], QByteArray("0.000000000"));
    // Column 3 matches the results table's 19.33 at x = 0, given here with more decimals.
    QCOMPARE(rows[1][3], QByteArray("19.334273171"));     // b at the mouth
    const auto& last = rows.back();
    QCOMPARE(last[0], QByteArray("100.000000000"));
    // Reference values for columns 4 to 8 in the row at x = 100.
    const double expected[] = {110.969789949, 111.606547515, 14.983035445, 1.561643129, 775.686158974};
    // Compared as numbers within 1e-6 rather than as text, so rounding in the last printed digit
    // cannot fail the test.
    for (int i = 0; i < 5; ++i)
        QVERIFY2(std::fabs(last[4 + i].toDouble() - expected[i]) <= 1e-6, last[4 + i].constData());
}

void CliTest::formats_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("columns");
    // Header names as written in the tsv header, joined by spaces so they split into a list.
    const QByteArray results = "x r A xProj h b";
    const QByteArray panel = "x r h b s edge bevel bOut rho";
    // A length of 10 cm gives 11 rows, x = 0 to 10.
    QTest::newRow("results tsv") << QStringList{"--length", "10"} << "tsv" << 11 << results;
    QTest::newRow("results csv") << QStringList{"--length", "10"} << "csv" << 11 << results;
    QTest::newRow("results json") << QStringList{"--length", "10"} << "json" << 11 << results;
    // A length of 3 cm gives 4 rows; with one side some cells come out empty, which json must
    // write as null.
    QTest::newRow("one side json") << QStringList{"--length", "3", "--sides", "1"} << "json" << 4 << results;
    // 10.5 cm gives 12 rows: x = 0 to 10 in whole centimetres plus one row at the end, 10.5.
    QTest::newRow("panel tsv") << QStringList{"--panel", "--length", "10.5"} << "tsv" << 12 << panel;
    QTest::newRow("panel csv") << QStringList{"--panel", "--length", "10.5"} << "csv" << 12 << panel;
    QTest::newRow("panel json") << QStringList{"--panel", "--length", "10.5", "--thickness", "1.2"} << "json" << 12
                                << panel;
}

void CliTest::formats()
{
    QFETCH(QStringList, args);
    QFETCH(QString, format);
    QFETCH(int, rows);
    QFETCH(QByteArray, columns);

    // Four decimals for every format keeps the cells of all three comparable with the tsv run.
    const auto r = runCli(args + QStringList{"--format", format, "--decimals", "4"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.isEmpty());
    // Every format ends with a line feed and uses no carriage returns.
    QVERIFY(r.out.endsWith('\n') && !r.out.contains('\r'));
    const QByteArrayList names = columns.split(' ');

    // The plain tsv is the reference the other formats must agree with.
    const auto tsv = runCli(args + QStringList{"--format", "tsv", "--decimals", "4"});
    const auto reference = cellsOf(tsv.out, '\t');
    // The tsv run's row count is checked first, so that a broken reference cannot make the later
    // comparisons agree by accident.
    QCOMPARE(reference.size(), 1 + rows);

    if (format != "json") {
        // csv must hold exactly the tsv's cells, character for character, with only the separator
        // changed.
        const auto table = cellsOf(r.out, format == "csv" ? ',' : '\t');
        QCOMPARE(table, reference);
        // The header row carries the column names in order.
        QCOMPARE(table.front(), names);
        for (const auto& row : table.mid(1)) {
            QCOMPARE(row.size(), names.size());
            // Written with a point under the comma locale the tests run in.
            QVERIFY2(row[1].contains('.') && !row[1].contains(','), row[1].constData());
        }
        return;
    }
    // json holds one object: the run's settings as fields and the table as an array of row objects
    // keyed by column name.
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const bool isPanel = args.contains("--panel");
    // The default frequency, 150 Hz, appears as a number.
    QCOMPARE(o.value("frequency").toDouble(), 150.0);
    // contains("1") looks for a list element equal to "1", which only the one-side row has; every
    // other row uses the default 12 sides.
    QCOMPARE(o.value("sides").toInt(), args.contains("1") ? 1 : 12);
    QCOMPARE(o.value("units").toString(), QStringLiteral("cm"));
    // Thickness is null unless a panel was asked for.
    QCOMPARE(o.value("thickness").isNull(), !isPanel);
    // The bOutMax key is present for a panel and absent otherwise.
    QCOMPARE(o.contains("bOutMax"), isPanel);
    // No throat radius was given in any row, so the field is null.
    QVERIFY(o.value("throatRadius").isNull());
    const QJsonArray jsonRows = o.value("rows").toArray();
    QCOMPARE(jsonRows.size(), rows);
    for (int i = 0; i < rows; ++i) {
        const QJsonObject row = jsonRows[i].toObject();
        // Each row object holds exactly the table's columns, with no extra keys.
        QCOMPARE(row.size(), names.size());
        for (int c = 0; c < names.size(); ++c) {
            const QJsonValue v = row.value(QString::fromLatin1(names[c]));
            const QByteArray& cell = reference[1 + i][c];
            if (cell.isEmpty())
                QVERIFY(v.isNull());    // h and b of one side
            else
                QCOMPARE(v.toDouble(), cell.toDouble());
        }
    }
}

void CliTest::requestInCentimetres_data()
{
    // Every length the panel takes, typed; the angle is never a length.
    const QStringList board = {"--length", "10", "--thickness", "0.5", "--throat-radius", "1", "--min-bend", "40",
                               "--kerf-width", "0.125", "--kerf-skin", "0.2", "--mouth-angle", "60", "--plate-margin", "1",
                               "--template", "plate.pdf", "--part", "throat-plate"};
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("perTyped");     // cm in one typed unit
    QTest::addColumn<double>("floorCm");      // the length after the 2 cm floor
    // In centimetres each value passes through unchanged.
    QTest::newRow("cm") << board << 1.0 << 10.0;
    // A length of 10 in becomes 25.4 cm.
    QTest::newRow("in") << QStringList{"--inches"} + board << 2.54 << 25.4;
    // The later --length 0.5 replaces the earlier 10; 0.5 in is 1.27 cm, so the 2 cm floor
    // applies.
    QTest::newRow("in, below the floor") << QStringList{"--inches"} + board + QStringList{"--length", "0.5"} << 2.54
                                         << 2.0;
}

// The tool converts what was typed once, where it reads it; the panel and
// the acoustics plan from that.
void CliTest::requestInCentimetres()
{
    QFETCH(QStringList, args);
    QFETCH(double, perTyped);
    QFETCH(double, floorCm);
    // ParseOptions takes standard strings, so the Qt list is converted first.
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    const auto parsed = cli::ParseOptions(argv);
    const auto* o = std::get_if<cli::Options>(&parsed);
    QVERIFY(o);

    // PanelRequestOf turns the parsed options into centimetres, so every field is checked against
    // its typed value times the unit.
    const PanelRequest r = cli::PanelRequestOf(*o);
    // Frequency and sides are not typed here, so the defaults come through.
    QCOMPARE(r.frequencyHz, 150.0);
    QCOMPARE(r.sides, 12u);
    QCOMPARE(r.lengthCm, floorCm);
    QCOMPARE(r.thicknessCm, 0.5 * perTyped);
    QCOMPARE(r.throatRadiusCm.value_or(-1.0), 1.0 * perTyped);
    QCOMPARE(r.minBendCm.value_or(-1.0), 40.0 * perTyped);
    QCOMPARE(r.kerfWidthCm.value_or(-1.0), 0.125 * perTyped);
    QCOMPARE(r.kerfSkinCm.value_or(-1.0), 0.2 * perTyped);
    // The angle is in degrees and is not scaled by the unit.
    QCOMPARE(r.mouthAngleDeg, 60.0);
    QCOMPARE(cli::PlateMarginCm(*o), 1.0 * perTyped);

    // The horn alone keeps the horn and the throat, and no board.
    const PanelRequest horn = cli::HornRequestOf(*o);
    QCOMPARE(horn.lengthCm, floorCm);
    QCOMPARE(horn.throatRadiusCm.value_or(-1.0), 1.0 * perTyped);
    QCOMPARE(horn.thicknessCm, 0.0);
    QCOMPARE(horn.mouthAngleDeg, 90.0);
    // The kerf and bend fields are left empty, not set to zero.
    QVERIFY(!horn.minBendCm && !horn.kerfWidthCm && !horn.kerfSkinCm);

    // Without a margin, the unit's own: 3 cm, or 1.2 in.
    cli::Options plain = *o;
    // Clearing the typed margin leaves the choice to the unit's default.
    plain.plateMargin.reset();
    // The inch default of 1.2 in is 3.048 cm, not the 3 cm default of a metric run.
    QCOMPARE(cli::PlateMarginCm(plain), perTyped == 1.0 ? 3.0 : 1.2 * 2.54);
}

void CliTest::panelInInches()
{
    // The same horn typed in inches: 2 in is 5.08 cm, so the panel has rows
    // for 0 to 5 cm and its end; every length is the metric one in inches,
    // the bevel stays in degrees.
    const auto in = runCli({"--panel", "--inches", "--length", "2", "--thickness", "0.5", "--decimals", "9"});
    // The same horn in centimetres: 2 in is 5.08 cm and 0.5 in is 1.27 cm.
    const auto cm = runCli({"--panel", "--length", "5.08", "--thickness", "1.27", "--decimals", "9"});
    QCOMPARE(in.exitCode, 0);
    QCOMPARE(cm.exitCode, 0);
    const auto inRows = cellsOf(in.out, '\t');
    const auto cmRows = cellsOf(cm.out, '\t');
    // One header row and seven rows: x = 0 to 5 cm plus the end row at 5.08 cm.
    QCOMPARE(inRows.size(), 1 + 7);
    QCOMPARE(inRows.size(), cmRows.size());
    // The end row is printed as 2 in, not as a rounded 5.08 / 2.54.
    QCOMPARE(inRows.back()[0], QByteArray("2.000000000"));
    for (int i = 1; i < inRows.size(); ++i) {
        for (int c = 0; c < 9; ++c) {
            // Column 6 is in degrees and matches unchanged; every other column scales by 1 / 2.54
            // = 0.3937007874.
            const double factor = c == 6 ? 1.0 : 0.3937007874;
            // With nine decimals printed, 2e-9 allows for rounding in the last digit on both
            // sides.
            QVERIFY2(std::fabs(inRows[i][c].toDouble() - cmRows[i][c].toDouble() * factor) <= 2e-9,
                     inRows[i].join(' ').constData());
        }
    }
}

void CliTest::throatRadiusEndsThePanel()
{
    // The throat at 2.54 cm (1 inch) comes at x = 86.120430790 cm, before the
    // length: the panel ends there, where its middle line is 97.067179238 long.
    for (const QStringList& args : {QStringList{"--throat-radius", "2.54"}, QStringList{"--inches", "--length", "39.37007874", "--throat-radius", "1"}}) {
        // Both cases share a 150 Hz default horn, with its mouth radius of 36.50 cm.
        const auto r = runCli(QStringList{"--panel", "--decimals", "9"} + args);
        QCOMPARE(r.exitCode, 0);
        const auto rows = cellsOf(r.out, '\t');
        // One header row, 87 rows for x = 0 to 86 cm, and an end row at the throat, x = 86.12.
        QCOMPARE(rows.size(), 1 + 87 + 1);
        // In the inch run every length reads as the metric value times 1 / 2.54.
        const double factor = args.contains("--inches") ? 0.3937007874 : 1.0;
        QVERIFY(std::fabs(rows.back()[0].toDouble() - 86.120430790 * factor) <= 1e-8);
        // Column 1 of the end row equals the requested throat radius.
        QVERIFY(std::fabs(rows.back()[1].toDouble() - 2.54 * factor) <= 1e-8);
        QVERIFY(std::fabs(rows.back()[4].toDouble() - 97.067179238 * factor) <= 1e-8);
    }
}

void CliTest::badPanelInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("mentions");
    // A panel needs at least three flat sides, so two is refused.
    QTest::newRow("panel, two sides") << QStringList{"--panel", "--sides", "2"} << 2 << QByteArray("3 to 1000 sides, not 2");
    // Sides 0 is reported as 1 because the parser has already raised it, as parsesProgramRules
    // shows.
    QTest::newRow("panel, no sides") << QStringList{"--panel", "--sides", "0"} << 2 << QByteArray("3 to 1000 sides, not 1");
    QTest::newRow("negative board") << QStringList{"--panel", "--thickness", "-0.1"} << 2 << QByteArray("thickness");
    QTest::newRow("throat 0") << QStringList{"--panel", "--throat-radius", "0"} << 2 << QByteArray("throat radius");
    QTest::newRow("throat below 0") << QStringList{"--panel", "--throat-radius", "-1"} << 2 << QByteArray("throat radius");
    // The throat must be smaller than the mouth radius, which is 36.50 cm at 150 Hz.
    QTest::newRow("throat at the mouth") << QStringList{"--panel", "--throat-radius", "36.5"} << 2
                                         << QByteArray("mouth radius (36.50 cm)");
    // In inches the same mouth is quoted as 36.50 / 2.54 = 14.37 in, so 15 in is too large.
    QTest::newRow("throat in inches") << QStringList{"--panel", "--inches", "--throat-radius", "15"} << 2
                                      << QByteArray("mouth radius (14.37 in)");
    QTest::newRow("panel at 0 Hz") << QStringList{"--panel", "--frequency", "0"} << 2 << QByteArray("--frequency");
    QTest::newRow("panel below 0 Hz") << QStringList{"--panel", "--frequency", "-300", "--format", "csv"} << 2
                                      << QByteArray("--frequency");
    // A board 100 cm thick cannot fit inside a 36.50 cm mouth radius.
    QTest::newRow("board a metre thick") << QStringList{"--panel", "--thickness", "100"} << 2
                                         << QByteArray("less than the mouth radius (36.50 cm)");
    // Even a board of 1e308 cm gives this message and not an overflow, and json output does not
    // change that.
    QTest::newRow("board of 1e308") << QStringList{"--panel", "--thickness", "1e308", "--format", "json"} << 2
                                    << QByteArray("less than the mouth radius (36.50 cm)");
    QTest::newRow("board as thick as the mouth, inches") << QStringList{"--panel", "--inches", "--thickness", "15"} << 2
                                                         << QByteArray("less than the mouth radius (14.37 in)");
    // Board options without --panel are refused rather than ignored.
    QTest::newRow("board without panel") << QStringList{"--thickness", "1"} << 2 << QByteArray("--thickness needs --panel");
    QTest::newRow("paper without template") << QStringList{"--panel", "--paper", "a3"} << 2
                                            << QByteArray("--paper needs --template");
    // The list of formats also names frd and zma.
    QTest::newRow("unknown format") << QStringList{"--panel", "--format", "xml"} << 2
                                    << QByteArray("'xml' for --format: expected tsv, csv, json, frd or zma");
    QTest::newRow("panel takes no value") << QStringList{"--panel=1"} << 2 << QByteArray("--panel takes no value");
    // Range failures keep exit code 3 with --panel, as without it.
    QTest::newRow("panel beyond reach") << QStringList{"--panel", "--length", "1e6"} << 3 << QByteArray("beyond");
    QTest::newRow("panel, no profile") << QStringList{"--panel", "--frequency", "1e200"} << 3 << QByteArray("frequency");
}

void CliTest::badPanelInput()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, mentions);
    const auto r = runCli(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(mentions), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
    // Every message carries the tool's name as a prefix.
    QVERIFY(r.err.startsWith("flarenwood-cli: "));
}

void CliTest::templateWritten_data()
{
    // What marks each kind of file near its start, and what closes it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("pdf") << "panel.pdf" << QByteArray("%PDF-") << QByteArray("%%EOF");
    QTest::newRow("svg") << "panel.svg" << QByteArray("<svg") << QByteArray("</svg>");
    // A dxf file opens with group code 0 then SECTION, and group code 2 then HEADER, each on its
    // own line.
    QTest::newRow("dxf") << "panel.dxf" << QByteArray("  0\nSECTION\n  2\nHEADER") << QByteArray("  0\nEOF");
    // The file type is taken from the extension without regard to letter case.
    QTest::newRow("svg, upper case") << "PANEL.SVG" << QByteArray("<svg") << QByteArray("</svg>");
}

void CliTest::templateWritten()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    QFETCH(QByteArray, end);
    // The directory and everything in it are deleted when the test returns.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);

    // No display and no platform asked for: the tool finds its own way.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing these three variables leaves the tool with no display server to connect to and no
    // platform named, so it must write the file without them.
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // This call passes the changed environment; the other runs inherit the test's own.
    const auto r = runCli({"--template", path, "--length", "20", "--paper", "A3"}, env);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    // A template alone writes the file and prints nothing on stdout.
    QVERIFY(r.out.isEmpty());   // a template alone prints nothing
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The marker must appear within the first 64 bytes, so a file that only mentions it later
    // still fails.
    const qsizetype at = bytes.indexOf(magic);
    QVERIFY2(at >= 0 && at < 64, bytes.left(64).constData());
    // Trailing whitespace after the closing marker is allowed.
    QVERIFY2(bytes.trimmed().endsWith(end), bytes.right(16).constData());
    // Written whole under another name and renamed: nothing else is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});

    // With --panel the table follows, the same as without the template.
    const auto both = runCli({"--panel", "--template", path, "--length", "20"});
    QCOMPARE(both.exitCode, 0);
    // Adding a template does not change the table printed with --panel.
    QCOMPARE(both.out, runCli({"--panel", "--length", "20"}).out);
}

void CliTest::templateRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target");     // under the test's directory
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("mentions");
    // The target is resolved under the test's temporary directory.
    QTest::newRow("unknown extension") << QStringList{} << "panel.png" << 2 << QByteArray(".pdf, .svg or .dxf");
    QTest::newRow("no extension") << QStringList{} << "panel" << 2 << QByteArray(".pdf, .svg or .dxf");
    // keep.svg already exists, so every refusal below would otherwise overwrite a file.
    QTest::newRow("unknown paper") << QStringList{"--paper", "b5"} << "keep.svg" << 2 << QByteArray("'b5'");
    QTest::newRow("two sides") << QStringList{"--sides", "2"} << "keep.svg" << 2 << QByteArray("3 to 1000 sides, not 2");
    QTest::newRow("negative board") << QStringList{"--thickness", "-1"} << "keep.svg" << 2 << QByteArray("thickness");
    QTest::newRow("0 Hz") << QStringList{"--frequency", "0"} << "keep.svg" << 2 << QByteArray("--frequency");
    QTest::newRow("board thicker than the mouth") << QStringList{"--thickness", "1e308"} << "keep.svg" << 2
                                                  << QByteArray("mouth radius");
    QTest::newRow("throat beyond the mouth") << QStringList{"--throat-radius", "40"} << "keep.svg" << 2
                                             << QByteArray("throat radius");
    QTest::newRow("beyond reach") << QStringList{"--length", "1e6"} << "keep.svg" << 3 << QByteArray("beyond");
    // A folder that does not exist makes the write fail with exit code 1, and only the message
    // prefix is checked, since the wording comes from the system.
    QTest::newRow("no such folder") << QStringList{} << "missing/panel.svg" << 1 << QByteArray("flarenwood-cli: ");
    QTest::newRow("no such folder, pdf") << QStringList{} << "missing/panel.pdf" << 1 << QByteArray("flarenwood-cli: ");
    QTest::newRow("no such folder, dxf") << QStringList{} << "missing/panel.dxf" << 1 << QByteArray("flarenwood-cli: ");
    // A folder already named folder.svg is in the way of the write.
    QTest::newRow("a folder in the way") << QStringList{} << "folder.svg" << 1 << QByteArray("flarenwood-cli: ");
}

void CliTest::templateRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, mentions);

    // A file and a folder that were there before must come out as they were.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A file that must survive every refused run unchanged.
    QFile keep(dir.filePath("keep.svg"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("the builder's own drawing\n");
    keep.close();
    // A folder with the name of a template that must survive the refusal as well.
    QVERIFY(QDir(dir.path()).mkdir("folder.svg"));
    // A list of the entries before the run, to compare with the list after it.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    // --panel is always given, so a table could have been printed; it must not be.
    const auto r = runCli(QStringList{"--panel", "--template", dir.filePath(target)} + args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(r.out.isEmpty());   // not even the table asked for with it
    QVERIFY2(r.err.contains(mentions), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);

    // No entry was added or removed: no half-written or temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("the builder's own drawing\n"));
    // The folder in the way is still empty.
    QVERIFY(QDir(dir.filePath("folder.svg")).isEmpty());
}

void CliTest::templateCutShort_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("pdf") << "panel.pdf";
    QTest::newRow("svg") << "panel.svg";
    QTest::newRow("dxf") << "panel.dxf";
}

void CliTest::templateCutShort()
{
    // Every template of this horn is far larger than 40 kB: with no room for
    // it the tool must say so and leave the file that was there untouched.
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // The old contents must survive the failed write byte for byte.
    const QByteArray old = "the builder's own drawing\n";
    QFile keep(path);
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write(old);
    keep.close();

    // A 40 Hz horn of 230 cm and 8 sides, with files capped at 40 * 1024 = 40960 bytes.
    const auto r = runCliWithFileLimit({"--panel", "--template", path, "--frequency", "40", "--length", "230",
                                        "--sides", "8"},
                                       40 * 1024);
    // Running out of room is exit code 1, like a folder that does not exist.
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith("flarenwood-cli: ") && r.err.count('\n') == 1, r.err.constData());
    QVERIFY2(!r.err.contains("Unknown error"), r.err.constData());   // the window shows this line too
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), old);
    // Only the one file remains: whatever was written toward the limit has gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});

    // With room for it, the same file is written: the limit was the cause.
    QCOMPARE(runCliWithFileLimit({"--template", path, "--frequency", "40", "--length", "230", "--sides", "8"},
                                 16 * 1024 * 1024)
                 .exitCode,
             0);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The written file is larger than 40960 bytes, which shows the first run was stopped by the
    // limit.
    QVERIFY(written.size() > 40 * 1024);
}

void CliTest::frequencyBelowOneHz()
{
    // Taken as 1 Hz, as the window takes it, and said so in one line.
    for (const QStringList& args : {QStringList{"--length", "3"}, QStringList{"--panel", "--length", "3"}}) {
        const auto low = runCli(args + QStringList{"--frequency", "0.5"});
        const auto one = runCli(args + QStringList{"--frequency", "1"});
        QCOMPARE(low.exitCode, 0);
        // The run succeeds with a single notice line on stderr.
        QCOMPARE(low.err, QByteArray("flarenwood-cli: a frequency below 1 Hz is taken as 1 Hz\n"));
        QVERIFY(one.err.isEmpty());
        QVERIFY(!low.out.isEmpty());
        // Output identical to the 1 Hz run shows the value was replaced, not merely clamped in the
        // message.
        QCOMPARE(low.out, one.out);
    }
}

void CliTest::panelCellsStayShort()
{
    // 50 m down a 150 Hz horn the bend radius has 60 digits before the point.
    for (const QString& decimals : {QStringLiteral("2"), QStringLiteral("15")}) {
        // 5000 cm gives 5001 rows, x = 0 to 5000.
        const auto r = runCli({"--panel", "--length", "5000", "--format", "csv", "--decimals", decimals});
        QCOMPARE(r.exitCode, 0);
        const auto rows = cellsOf(r.out, ',');
        QCOMPARE(rows.size(), 1 + 5001);
        for (const auto& row : rows)
            for (const QByteArray& cell : row)
                QVERIFY2(cell.size() <= 24, cell.constData());
        // Column 8 of the last row is written with an exponent, e+.
        QVERIFY2(rows.back()[8].contains("e+"), rows.back()[8].constData());
        QVERIFY(rows.back()[8].toDouble() > 1e60);
    }
    // Without --decimals the json still carries the huge value as a number.
    const auto json = runCli({"--panel", "--length", "5000", "--format", "json"});
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(json.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(o.value("rows").toArray().last().toObject().value("rho").toDouble() > 1e60);
}

void CliTest::widestOuterFace_data()
{
    // From a brute-force scan over the tractrix done apart from the program:
    // the widest outer face lies a hair inside the mouth, between the rows.
    QTest::addColumn<QStringList>("horn");
    QTest::addColumn<QByteArray>("widest");
    QTest::addColumn<QByteArray>("titleLine");
    // 20.1208 rounds to the 20.12 in the title line; the last figure there is the thickness.
    QTest::newRow("midrange") << QStringList{"--frequency", "300", "--sides", "6", "--length", "40", "--throat-radius",
                                             "2.5", "--thickness", "1.2"}
                              << QByteArray("20.1208") << QByteArray("Board per panel 35.86 x 20.12 x 1.20 cm");
    QTest::newRow("bass") << QStringList{"--frequency", "60", "--sides", "8", "--length", "150", "--thickness", "1.8"}
                          << QByteArray("73.6196") << QByteArray("Board per panel 176.36 x 73.62 x 1.80 cm");
}

void CliTest::widestOuterFace()
{
    // One figure for the stock width, in the json and on the templates.
    QFETCH(QStringList, horn);
    QFETCH(QByteArray, widest);
    QFETCH(QByteArray, titleLine);
    const auto r = runCli(horn + QStringList{"--panel", "--format", "json", "--decimals", "4"});
    QCOMPARE(r.exitCode, 0);
    // Matched in the raw text, so the field must be printed with two spaces of indent and exactly
    // four decimals.
    QVERIFY(r.out.contains("\n  \"bOutMax\": " + widest + ",\n"));
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    // Every row's outer face is strictly narrower, because the widest point lies between rows.
    for (const QJsonValue& row : o.value("rows").toArray())
        QVERIFY(row.toObject().value("bOut").toDouble() < widest.toDouble());

    // Square at the mouth, the board is as wide as that outer face.
    QCOMPARE(QByteArray::number(o.value("boardWidth").toDouble(), 'f', 4), widest);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"panel.svg", "panel.dxf"}) {
        const QString path = dir.filePath(QLatin1String(name));
        // Written without --panel, from the same horn.
        QCOMPARE(runCli(horn + QStringList{"--template", path}).exitCode, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The DXF's code page has no ×: an x stands for it.
        QByteArray line = titleLine;
        if (QByteArray(name).endsWith(".svg"))
            line.replace(" x ", " \xC3\x97 ");
        QVERIFY2(file.readAll().contains(line), name);
    }
}

void CliTest::lengthAtOrBelowZero_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    // %1 stands for the value as typed; each row copies the line before replacing it, so the
    // template itself stays unchanged.
    const QByteArray line = "flarenwood-cli: invalid value '%1' for --length: expected a length above 0\n";
    QTest::newRow("0") << QStringList{"--length", "0"} << QByteArray(line).replace("%1", "0");
    // The equals form with a negative zero is refused like 0.
    QTest::newRow("-0") << QStringList{"--length=-0"} << QByteArray(line).replace("%1", "-0");
    QTest::newRow("below 0, panel") << QStringList{"--panel", "--length", "-40"} << QByteArray(line).replace("%1", "-40");
    // A negative number, however small, is refused and not raised to the floor, in inches and in
    // json alike.
    QTest::newRow("below 0, inches, json") << QStringList{"--inches", "--length", "-1e-300", "--format", "json"}
                                           << QByteArray(line).replace("%1", "-1e-300");
    // The acoustics run checks its length the same way.
    QTest::newRow("0, acoustics") << QStringList{"--acoustics", "--length", "0", "--at", "1000"}
                                  << QByteArray(line).replace("%1", "0");
}

void CliTest::lengthAtOrBelowZero()
{
    // As a frequency of 0 or below: no horn has no length, so the tool
    // refuses it rather than print a table of the floor nobody asked for.
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const auto r = runCli(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    // The whole stderr is compared, so the exact wording and the final line feed both count.
    QCOMPARE(r.err, message);
}

void CliTest::lengthBelowTheFloor_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("below");     // a length under 2 cm
    QTest::addColumn<QStringList>("floor");     // the 2 cm it is taken as
    const QStringList results{"--frequency", "300"};
    // Six decimals on the panel make even small differences between the two runs show.
    const QStringList panel{"--panel", "--frequency", "300", "--decimals", "6"};
    const QStringList acoustics{"--acoustics", "--frequency", "300", "--sides", "6", "--at", "500,3000"};
    QTest::newRow("results, 1 cm") << results << QStringList{"--length", "1"} << QStringList{"--length", "2"};
    // A tiny positive length is still raised to the floor, unlike a negative one.
    QTest::newRow("results, a hair") << results << QStringList{"--length", "1e-9"} << QStringList{"--length", "2"};
    QTest::newRow("panel, 1.99 cm") << panel << QStringList{"--length", "1.99"} << QStringList{"--length", "2"};
    // In inches the floor is 2 / 2.54 = 0.7874015748031497 in, and 0.5 in lies below it.
    QTest::newRow("panel, half an inch") << panel + QStringList{"--inches"} << QStringList{"--length", "0.5"}
                                         << QStringList{"--length", "0.7874015748031497"};
    QTest::newRow("acoustics, 1 cm") << acoustics << QStringList{"--length", "1"} << QStringList{"--length", "2"};
}

void CliTest::lengthBelowTheFloor()
{
    // Taken as 2 cm, as the window's length box takes it, and said so in
    // one line; 2 cm itself is not noted.
    QFETCH(QStringList, command);
    QFETCH(QStringList, below);
    QFETCH(QStringList, floor);
    // Each case is run twice, once below the floor and once at it, and the outputs are compared.
    const auto low = runCli(command + below);
    const auto two = runCli(command + floor);
    QCOMPARE(low.exitCode, 0);
    QCOMPARE(low.err, QByteArray("flarenwood-cli: a length below 2 cm is taken as 2 cm\n"));
    QCOMPARE(two.exitCode, 0);
    // At exactly the floor no notice is printed.
    QVERIFY2(two.err.isEmpty(), two.err.constData());
    QVERIFY(!low.out.isEmpty());
    // The same output shows the short length was replaced by 2 cm before any calculation.
    QCOMPARE(low.out, two.out);
}

void CliTest::everyFieldOptionInTheTable()
{
    // A field given an option in the field table must be an option of the
    // tool, with its help: the parser and --help know only the option table.
    for (const FieldInfo& f : DesignFields()) {
        // Fields with no option are settable only elsewhere and are skipped.
        if (f.option.empty())
            continue;
        // The option must exist in the table and point back at the same field.
        const cli::OptionRow* row = cli::FindOption(f.option);
        QVERIFY2(row && row->field == f.id, f.key.data());
        QVERIFY2(!row->help.empty(), f.key.data());
        // Among fields with an option, the Units field alone takes no value.
        QVERIFY2(row->value.empty() == (f.id == FieldId::Units), f.key.data()); // the only flag
    }
    // Every option once.
    QStringList names;
    // Every name begins with two dashes and appears once only.
    for (const cli::OptionRow& row : cli::OptionTable()) {
        const QString name = QString::fromLatin1(cli::OptionName(row));
        QVERIFY2(name.startsWith("--") && !names.contains(name), qPrintable(name));
        names.append(name);
    }
}

namespace {

// The block under the README's heading of the tool, between its first pair
// of fences.
QByteArray readmeUsageBlock()
{
    // FLARENWOOD_SOURCE_DIR is set by the build, so the README is read from the source tree.
    const QByteArray readme = fileBytes(QStringLiteral(FLARENWOOD_SOURCE_DIR "/README.md"));
    const qsizetype heading = readme.indexOf("\n## The command-line tool\n");
    // The first fence after the heading opens the block.
    const qsizetype open = readme.indexOf("\n```\n", heading);
    const qsizetype close = readme.indexOf("\n```\n", open + 1);
    // Any marker not found gives an empty result, which the caller takes as failure.
    if (heading < 0 || open < 0 || close < 0)
        return {};
    // open + 5 skips the opening line feed, the fence and its line feed; the length keeps one byte
    // past the last text line, its line feed. For example, open = 100 and close = 200 take bytes
    // 105 to 200, where byte 200 is the line feed before the closing fence.
    return readme.mid(open + 5, close - open - 5 + 1);
}

} // namespace

void CliTest::helpIsTheReadmeBlock()
{
    const auto help = runCli({"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.err.isEmpty());
    // The README shows the help as the tool prints it, to the byte.
    const QByteArray block = readmeUsageBlock();
    QVERIFY(!block.isEmpty());
    // Compared as strings so a mismatch prints readable text.
    QCOMPARE(QString::fromUtf8(block), QString::fromUtf8(help.out));
    // Every option, with a unit and a range where it takes a number, in
    // lines a terminal of 80 columns shows whole.
    for (const QString& line : QString::fromUtf8(help.out).split('\n'))
        QVERIFY2(line.size() <= 79, qPrintable(line));
    // Each option opens a line after two spaces, followed by a space when a value name or help
    // follows and by a line feed when it stands alone.
    for (const cli::OptionRow& row : cli::OptionTable())
        QVERIFY2(help.out.contains("\n  " + QByteArray(cli::OptionName(row).data(), cli::OptionName(row).size()) + ' ')
                     || help.out.contains("\n  " + QByteArray(cli::OptionName(row).data()) + '\n'),
                 cli::OptionName(row).data());
    // The frequency line names its unit, its lower bound and its default in one run of text.
    QVERIFY(help.out.contains("--frequency HZ        low cut-off frequency (Hz; above 0; default 150;"));
    QVERIFY(help.out.contains("--plate-margin M      how far"));
    // The help text wraps onto a new line indented 24 spaces.
    QVERIFY(help.out.contains("(cm, or in with\n                        --inches; 0 or more; default 3 cm, or 1.2 in)"));
    // The bytes C2 B7 are the UTF-8 middle dot in the unit T·m.
    QVERIFY(help.out.contains("Le in mH 0 or more, Bl in T\xC2\xB7m above 0"));
}

void CliTest::manPageNamesEveryOption()
{
    // Written at build time from the option table; read back through groff
    // as man would show it, with every warning on, as plain text.
    const QString page = QStringLiteral(FLARENWOOD_MAN_PAGE);
    // FLARENWOOD_MAN_PAGE is the path of the page the build writes.
    const QByteArray roff = fileBytes(page);
    // The title line uses groff's escaped hyphen.
    QVERIFY(roff.startsWith(".TH FLARENWOOD\\-CLI 1 "));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A UTF-8 locale keeps groff's output in UTF-8 whatever the test's own locale is.
    env.insert("LC_ALL", "C.UTF-8");
    // -ww turns on every warning; -P-cbou tells the terminal driver to drop escape sequences,
    // bold, overstrike and underline, giving plain text; -rLL=100n sets a 100-column line.
    const ProgramResult shown = RunProgram("groff", {"-man", "-Tutf8", "-ww", "-P-cbou", "-rLL=100n", page}, env);
    QCOMPARE(shown.exitCode, 0);
    // Any warning from groff lands on stderr and fails the test.
    QVERIFY2(shown.err.isEmpty(), shown.err.constData());
    const QString text = QString::fromUtf8(shown.out);
    // Section headings stand alone on a line of their own.
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS"})
        QVERIFY2(text.contains("\n" + QString::fromLatin1(section) + "\n"), section);
    for (const cli::OptionRow& row : cli::OptionTable()) {
        const QString name = QString::fromLatin1(cli::OptionName(row));
        const QString item = row.value.empty() ? name : name + ' ' + QString::fromLatin1(row.value);
        // Option lines are indented seven spaces, with the value name written after the option
        // when it takes one.
        QVERIFY2(text.contains("\n       " + item + '\n') || text.contains("\n       " + item + ' '), qPrintable(item));
    }
    // The units as the table writes them, not as escapes gone wrong.
    QVERIFY(text.contains(QStringLiteral("Sd in cm\u00B2 above 0")));
    QVERIFY(text.contains(QStringLiteral("below 1 Hz taken as 1 Hz")));
}

// Everything built on the panel takes 3 to 1000 sides and refuses any other
// count, naming it, exit code 2; the main window's table takes every count,
// a negative one wrapped, as it always has.
void CliTest::sidesOfAPanel_data()
{
    QTest::addColumn<QString>("sides");
    QTest::addColumn<QByteArray>("refusal");    // empty: taken
    const QByteArray range = "flarenwood-cli: a horn of flat panels needs 3 to 1000 sides, not ";
    // -6 wraps to 2^32 - 6 = 4294967290, and the message says what was typed.
    QTest::newRow("-6") << "-6" << range + "4294967290 (-6 wrapped around)\n";
    // 0 is raised to 1 by the parser before this check, so the message says 1.
    QTest::newRow("0") << "0" << range + "1\n";
    QTest::newRow("1") << "1" << range + "1\n";
    QTest::newRow("2") << "2" << range + "2\n";
    // An empty refusal means the run must succeed; 3 and 1000 are the inclusive ends of the range.
    QTest::newRow("3") << "3" << QByteArray();
    QTest::newRow("1000") << "1000" << QByteArray();
    QTest::newRow("1001") << "1001" << range + "1001\n";
}

void CliTest::sidesOfAPanel()
{
    QFETCH(QString, sides);
    QFETCH(QByteArray, refusal);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList horn{"--frequency", "300", "--length", "40", "--sides", sides};
    // Five kinds of request built on a panel: the table, a pdf template, the kerfs, a flange
    // template and the acoustics.
    const QList<QStringList> asks = {
        {"--panel"},
        {"--template", dir.filePath("panel.pdf")},
        {"--kerfs", "--thickness", "1.2", "--min-bend", "100", "--kerf-width", "0.3", "--kerf-skin", "0.2"},
        {"--template", dir.filePath("flange.svg"), "--part", "mouth-flange", "--thickness", "1.2", "--mouth-angle", "60"},
        {"--acoustics", "--at", "300"},
    };
    for (const QStringList& ask : asks) {
        const auto r = runCli(horn + ask);
        const QString what = ask.join(' ');
        if (refusal.isEmpty()) {
            QVERIFY2(r.exitCode == 0 && r.err.isEmpty(), qPrintable(what + ": " + r.err));
        } else {
            // Each refused request must exit with code 2, print nothing on stdout and give the
            // same one-line message.
            QVERIFY2(r.exitCode == 2, qPrintable(what));
            QCOMPARE(r.err, refusal);
            QVERIFY(r.out.isEmpty());
        }
    }
    // A refused template request must leave no file behind.
    QVERIFY(!QFile::exists(dir.filePath("panel.pdf")) || refusal.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("flange.svg")) || refusal.isEmpty());
    // The plain results table runs for every count, the wrapped ones included.
    const auto table = runCli(horn);
    QCOMPARE(table.exitCode, 0);
    // At 300 Hz, twice the default, the row at x = 0 shows 18.25, half the default 36.50.
    QVERIFY(table.out.startsWith("Flarenwood\nmetrics (cm)\nx\tr\tA\txProj\th\tb\n0.00\t18.25\t"));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(CliTest)
#include "cli_test.moc"
