// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design_options.h"
#include "design/design.h"
#include "design/design_fields.h"
#include "geometry/number_text.h"
#include "template/panel_template.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace flarenwood;

#include "common/cli_run.h"
#include "common/example_driver.h"
#include "common/file_bytes.h"

namespace {

// A PDF without the moment it was made, which is all that may differ.
QByteArray withoutCreationDate(QByteArray pdf)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

// A value of each field that is none of the defaults, written as the file
// writes it. Each stands alone, so a field that the file, the options or
// the way between them dropped or mixed up with another comes back as
// something else.
struct DistinctValue {
    FieldId field;
    const char* text;
};
constexpr DistinctValue kDistinct[] = {
    {FieldId::Units, "in"},           {FieldId::Frequency, "61.5"},       {FieldId::Length, "123.25"},
    {FieldId::Sides, "7"},            {FieldId::ZoneHigh, "0.15"},        {FieldId::ZoneMedium, "0.4"},
    {FieldId::Thickness, "1.8"},      {FieldId::ThroatRadius, "2.75"},    {FieldId::Paper, "letter"},
    {FieldId::MinBendRadius, "45.5"}, {FieldId::KerfWidth, "0.32"},       {FieldId::KerfSkin, "0.21"},
    {FieldId::MouthAngle, "62.5"},    {FieldId::PlateMargin, "4.25"},     {FieldId::Mouth, "free"},
    {FieldId::DriverRe, "7.25"},      {FieldId::DriverLe, "0.125"},       {FieldId::DriverBl, "11.5"},
    {FieldId::DriverMmd, "2.25"},     {FieldId::DriverCms, "0.045"},      {FieldId::DriverRms, "0.75"},
    {FieldId::DriverSd, "33.5"},      {FieldId::RearChamber, "0.07"},     {FieldId::ThroatChamber, "12.5"},
    {FieldId::Voltage, "4.5"},        {FieldId::SourceResistance, "0.35"},
};

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The command line that sets the field as the design holds it: its own
// option, or the option it shares (--zones, --driver).
QStringList optionsSetting(const Design& d, const FieldInfo& f)
{
    const auto number = [&d](FieldId id) { return QString::fromStdString(FormatShortest(*FieldNumber(d, id))); };
    QStringList args;
    if (d.driver) {
        QStringList parameters;
        for (const FieldInfo& p : DesignFields())
            if (IsDriverParameter(p.id))
                parameters.append(text(SubKey(p)) + '=' + number(p.id));
        args << "--driver" << parameters.join(',');
    }
    if (f.id == FieldId::Units)
        args << text(f.option);
    else if (f.id == FieldId::ZoneHigh || f.id == FieldId::ZoneMedium)
        args << "--zones" << number(FieldId::ZoneHigh) + ',' + number(FieldId::ZoneMedium);
    else if (f.isName)
        args << text(f.option) << QString::fromStdString(FieldName(d, f.id));
    else if (!IsDriverParameter(f.id))
        args << text(f.option) << number(f.id);
    return args;
}

std::vector<std::string> argv(const QStringList& args)
{
    std::vector<std::string> out;
    for (const QString& a : args)
        out.push_back(a.toStdString());
    return out;
}

} // namespace

class DesignCliTest : public QObject {
    Q_OBJECT

private slots:
    void savedDesignGivesTheSameFiles_data();
    void savedDesignGivesTheSameFiles();
    void commandLineOverridesTheDesign();
    void plateMarginKept();
    void fieldsWithoutOptionsAreKept();
    void acousticsThroughTheDesign();
    void badDesignRefused_data();
    void badDesignRefused();
    void saveRefused();
    void paperNamesAgree();
    void everyFieldThroughFileAndCommandLine_data();
    void everyFieldThroughFileAndCommandLine();
};

void DesignCliTest::savedDesignGivesTheSameFiles_data()
{
    // The horn's options, the panel's, and the paper (each taken only where it is used).
    QTest::addColumn<QStringList>("horn");
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QStringList>("paper");
    QTest::newRow("bass horn on A3") << QStringList{"--frequency", "40", "--length", "230", "--sides", "8"}
                                     << QStringList{"--thickness", "1.2"} << QStringList{"--paper", "A3"};
    QTest::newRow("inches, throat and zones")
        << QStringList{"--inches", "--frequency", "300.5", "--length", "15.75", "--sides", "6", "--zones", "0.2,0.45"}
        << QStringList{"--throat-radius", "0.984251968503937", "--thickness", "0.47"}
        << QStringList{"--paper", "letter"};
    QTest::newRow("board bent with kerfs from a mouth angle")
        << QStringList{"--frequency", "300", "--length", "40", "--sides", "6"}
        << QStringList{"--throat-radius", "2.5", "--thickness", "1.2", "--min-bend", "100", "--kerf-width", "0.3",
                       "--kerf-skin", "0.2", "--mouth-angle", "60"}
        << QStringList{"--paper", "a4"};
}

void DesignCliTest::savedDesignGivesTheSameFiles()
{
    QFETCH(QStringList, horn);
    QFETCH(QStringList, board);
    QFETCH(QStringList, paper);
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("horn.flarenwood"));
    const Result saved = runCli(horn + board + paper + QStringList{"--save-design", design});
    QCOMPARE(saved.exitCode, 0);
    QVERIFY2(saved.err.isEmpty(), saved.err.constData());
    QVERIFY(saved.out.isEmpty()); // nothing asked for but the design

    // Every output, once from the options and once from the design alone.
    const QStringList fromDesign{"--design", design};
    QList<std::pair<QStringList, QStringList>> tables = {
        {horn, {"--format", "tsv"}},
        {horn, {}},
        {horn + board, {"--panel", "--format", "json"}},
        {horn + board, {"--panel", "--decimals", "6"}},
    };
    if (board.contains(QStringLiteral("--kerf-width")))
        tables.append({horn + board, {"--kerfs", "--decimals", "6"}});
    for (const auto& [inputs, output] : tables) {
        const Result direct = runCli(inputs + output);
        const Result viaDesign = runCli(fromDesign + output);
        QCOMPARE(direct.exitCode, 0);
        QVERIFY(!direct.out.isEmpty());
        QCOMPARE(viaDesign.exitCode, 0);
        QCOMPARE(viaDesign.out, direct.out);
    }
    for (const QString& suffix : {QStringLiteral("svg"), QStringLiteral("dxf"), QStringLiteral("pdf")}) {
        const QString direct = dir.filePath(QStringLiteral("direct.") + suffix);
        const QString viaDesign = dir.filePath(QStringLiteral("design.") + suffix);
        QCOMPARE(runCli(horn + board + paper + QStringList{"--template", direct}).exitCode, 0);
        QCOMPARE(runCli(fromDesign + QStringList{"--template", viaDesign}).exitCode, 0);
        QByteArray a = fileBytes(direct), b = fileBytes(viaDesign);
        QVERIFY(!a.isEmpty());
        if (suffix == QLatin1String("pdf")) {
            QVERIFY(a.contains("/CreationDate"));
            a = withoutCreationDate(a);
            b = withoutCreationDate(b);
        }
        QVERIFY2(a == b, qPrintable(suffix));
    }
}

void DesignCliTest::commandLineOverridesTheDesign()
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("horn.flarenwood"));
    writeFile(design, R"({"format": 1, "frequency": 40, "length": 60, "sides": 8, "thickness": 1.2})");
    const Result r = runCli({"--design", design, "--frequency", "60", "--panel", "--format", "json"});
    QCOMPARE(r.exitCode, 0);
    // The frequency from the command line, the rest from the file.
    QVERIFY2(r.out.startsWith("{\n  \"frequency\": 60,\n  \"length\": 60,\n  \"sides\": 8,\n  \"units\": \"cm\",\n"
                              "  \"thickness\": 1.2,\n"),
             r.out.left(120).constData());
    // --design after the option overrides nothing: the options always win.
    const Result later = runCli({"--frequency", "60", "--design", design, "--panel", "--format", "json"});
    QCOMPARE(later.out, r.out);
    // The kerf table wants kerfs from the design or the command line.
    const Result noKerfs = runCli({"--design", design, "--min-bend", "100", "--kerfs"});
    QCOMPARE(noKerfs.exitCode, 2);
    QCOMPARE(noKerfs.err, QByteArray("flarenwood-cli: --kerfs needs --kerf-width and --kerf-skin\n"));
    QVERIFY(noKerfs.out.isEmpty());
}

void DesignCliTest::plateMarginKept()
{
    // Saved with the design, the margin draws the same flange as typed.
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("horn.flarenwood"));
    const QStringList horn{"--frequency", "300", "--length", "40", "--sides", "6", "--thickness", "1.2",
                           "--mouth-angle", "60"};
    QCOMPARE(runCli(horn + QStringList{"--plate-margin", "4.5", "--save-design", design}).exitCode, 0);
    QVERIFY(fileBytes(design).contains("\n  \"plateMargin\": 4.5,\n"));
    const QString direct = dir.filePath(QStringLiteral("direct.dxf"));
    const QString viaDesign = dir.filePath(QStringLiteral("design.dxf"));
    const QStringList flange{"--part", "mouth-flange", "--template"};
    QCOMPARE(runCli(horn + QStringList{"--plate-margin", "4.5"} + flange + QStringList{direct}).exitCode, 0);
    QCOMPARE(runCli(QStringList{"--design", design} + flange + QStringList{viaDesign}).exitCode, 0);
    QVERIFY(!fileBytes(direct).isEmpty());
    QCOMPARE(fileBytes(viaDesign), fileBytes(direct));
    // Without one, the default margin: another plate.
    QCOMPARE(runCli(horn + flange + QStringList{viaDesign}).exitCode, 0);
    QVERIFY(fileBytes(viaDesign) != fileBytes(direct));
}

void DesignCliTest::fieldsWithoutOptionsAreKept()
{
    // A design from the desktop holds inputs the tool has no option for;
    // passing through the tool must not lose them.
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.flarenwood"));
    const QString out = dir.filePath(QStringLiteral("out.flarenwood"));
    Design d;
    d.minBendRadius = 100;
    d.kerfWidth = 0.3;
    d.kerfSkin = 0.2;
    d.mouthAngleDeg = 60;
    d.plateMargin = 4.5;
    d.mouth = MouthModel::Free;
    d.driver = DriverParameters{6, 0.05, 15, 3, 0.03, 1.5, 40};
    d.rearChamberLitres = 0.05;
    d.throatChamberCm3 = 10;
    d.voltage = 4;
    d.sourceResistance = 0.5;
    writeFile(in, QByteArray::fromStdString(DesignText(d)));
    QCOMPARE(runCli({"--design", in, "--sides", "6", "--save-design", out}).exitCode, 0);
    d.sides = 6;
    QCOMPARE(fileBytes(out), QByteArray::fromStdString(DesignText(d)));

    // Without a design, the defaults of the unit: a margin of 1.2 in.
    QCOMPARE(runCli({"--inches", "--save-design", out}).exitCode, 0);
    QCOMPARE(fileBytes(out), QByteArray::fromStdString(DesignText(DefaultDesign(UnitSystem::Inches))));
}

void DesignCliTest::acousticsThroughTheDesign()
{
    // The mouth and the driver saved from the command line come back as the
    // same acoustics; the command line's own still win over the file's.
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("horn.flarenwood"));
    const QStringList horn{"--frequency", "300", "--length", "40", "--sides", "6", "--throat-radius", "2.5"};
    const QStringList driver{"--mouth", "free", "--driver", "Re=6,Le=0.05,Bl=15,Mmd=3,Cms=0.03,Rms=1.5,Sd=40",
                             "--rear-chamber", "0.05", "--throat-chamber", "10", "--voltage", "4"};
    const QStringList at{"--acoustics", "--at", "150,500,3000"};
    QCOMPARE(runCli(horn + driver + QStringList{"--save-design", design}).exitCode, 0);
    const QByteArray text = fileBytes(design);
    QVERIFY2(text.contains("\"mouth\": \"free\"") && text.contains("\"throatChamber\": 10") &&
                 text.contains("\"voltage\": 4"),
             text.constData());

    const Result direct = runCli(horn + driver + at);
    QCOMPARE(direct.exitCode, 0);
    QVERIFY(direct.out.contains("excursion"));
    QCOMPARE(runCli(QStringList{"--design", design} + at).out, direct.out);

    const Result baffled = runCli(horn + driver + at + QStringList{"--mouth", "baffle"});
    QVERIFY(baffled.out != direct.out);
    QCOMPARE(runCli(QStringList{"--design", design, "--mouth", "baffle"} + at).out, baffled.out);

    // A driver value the tool refuses is not saved.
    const Result bad = runCli(horn + QStringList{"--driver", "Re=0,Le=0,Bl=1,Mmd=1,Cms=1,Rms=0,Sd=1",
                                                 "--save-design", design});
    QCOMPARE(bad.exitCode, 2);
    QCOMPARE(fileBytes(design), text);
}

void DesignCliTest::badDesignRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("broken") << QByteArray("{\"format\": 1,") << QByteArray(": not a design file: not JSON (line 1, column 14: ");
    QTest::newRow("foreign") << QByteArray(R"({"frequency": 150, "rows": []})")
                             << QByteArray(": format: missing: this is not a Flarenwood design\n");
    QTest::newRow("newer") << QByteArray(R"({"format": 3})")
                           << QByteArray(": format: format 3 is newer than this program reads (2)\n");
    QTest::newRow("negative sides") << QByteArray(R"({"format": 1, "sides": -6})")
                                    << QByteArray(": sides: expected a whole number from 1 to 4294967295, got -6\n");
    QTest::newRow("missing") << QByteArray() << QByteArray(": cannot read it: ");
}

void DesignCliTest::badDesignRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("bad.flarenwood"));
    if (!content.isEmpty())
        writeFile(design, content);
    const QString svg = dir.filePath(QStringLiteral("panel.svg"));
    const Result r = runCli({"--design", design, "--template", svg, "--panel"});
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFile::exists(svg));
    QCOMPARE(r.err.count('\n'), 1);
    // The file and the field named; the exact messages end in the line feed.
    QVERIFY2(r.err.startsWith("flarenwood-cli: " + design.toUtf8() + message), r.err.constData());
}

void DesignCliTest::saveRefused()
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("horn.flarenwood"));
    // A board the design cannot hold: nothing written, bad input.
    Result r = runCli({"--thickness", "-1", "--save-design", design});
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.err, "flarenwood-cli: " + design.toUtf8()
                        + ": cannot save the design: thickness: expected a number of 0 or more, got -1\n");
    QVERIFY(!QFile::exists(design));
    // A folder that is not there: the file cannot be written.
    r = runCli({"--save-design", dir.filePath(QStringLiteral("none/horn.flarenwood")), "--panel"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY(r.err.startsWith("flarenwood-cli: cannot write "));
}

void DesignCliTest::paperNamesAgree()
{
    // The design core keeps its own list of paper names; each must be one
    // the templates take, and every paper the templates know must fit.
    for (const templ::Paper paper : {templ::Paper::A4, templ::Paper::Letter, templ::Paper::A3, templ::Paper::A2,
                                     templ::Paper::A1, templ::Paper::A0}) {
        const char* name = templ::PaperName(paper);
        QVERIFY2(IsDesignPaperName(name), name);
        QCOMPARE(templ::PaperFromName(name), paper);
    }
    QVERIFY(!IsDesignPaperName("A4") && !IsDesignPaperName("b5"));
    // The tool's "A4" goes into a design as the design spells it.
    cli::Options o;
    o.paper = "A3";
    QCOMPARE(QString::fromStdString(cli::DesignFromOptions(o, DefaultDesign()).paper), QStringLiteral("a3"));
}

void DesignCliTest::everyFieldThroughFileAndCommandLine_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    for (const FieldInfo& f : DesignFields()) {
        QString value;
        for (const DistinctValue& v : kDistinct)
            if (v.field == f.id)
                value = QString::fromLatin1(v.text);
        QTest::newRow(f.key.data()) << static_cast<int>(f.id) << value;
    }
}

void DesignCliTest::everyFieldThroughFileAndCommandLine()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    const FieldInfo& f = FieldOf(static_cast<FieldId>(field));
    QVERIFY2(!value.isEmpty(), "a new field needs a value of its own in kDistinct");

    // The default design with this one field changed; the driver's inputs
    // have a driver to belong to.
    Design d = DefaultDesign(f.id == FieldId::Units ? UnitSystem::Inches : UnitSystem::Metric);
    if (AcousticsFieldOf(f.id))
        d.driver = kExampleDriver;
    const Design before = f.id == FieldId::Units ? DefaultDesign() : d;
    if (f.isName)
        QVERIFY(SetFieldName(d, f.id, value.toStdString()));
    else
        SetFieldNumber(d, f.id, value.toDouble());
    QVERIFY(!(d == before));
    QVERIFY(!CheckDesign(d));

    // The file: the value under the field's key, and back.
    const std::string written = DesignText(d);
    const QString quoted = f.isName ? '"' + value + '"' : value;
    const QString group = text(GroupOf(f));
    const QString line = group.isEmpty() ? "\n  \"" + text(f.key) + "\": " + quoted + (f.id == FieldId::SourceResistance ? "\n" : ",\n")
                                         : "\n  \"" + group + "\": {";
    QVERIFY2(QString::fromStdString(written).contains(line), written.c_str());
    if (!group.isEmpty())
        QVERIFY2(QString::fromStdString(written).contains("\"" + text(SubKey(f)) + "\": " + value), written.c_str());
    const DesignReading read = ReadDesignText(written);
    QVERIFY2(read.design, read.problem.message().c_str());
    QVERIFY(*read.design == d);

    // The command line: the field's option gives the same design, and the
    // design read gives options that give it again.
    const QStringList args = optionsSetting(d, f);
    const auto parsed = cli::ParseOptions(argv(args + QStringList{"--save-design", "horn.flarenwood"}));
    const auto* o = std::get_if<cli::Options>(&parsed);
    QVERIFY2(o, qPrintable(args.join(' ')));
    QVERIFY(cli::DesignFromOptions(*o, DefaultDesign(o->units)) == d);
    const auto again = cli::ParseOptions({}, cli::OptionsFromDesign(d));
    QVERIFY(cli::DesignFromOptions(std::get<cli::Options>(again), DefaultDesign()) == d);

    // And the tool itself: the option saved is the design's text, and that
    // file read and saved again is the same text.
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.flarenwood"));
    const QString resaved = dir.filePath(QStringLiteral("resaved.flarenwood"));
    const Result save = runCli(args + QStringList{"--save-design", saved});
    QVERIFY2(save.exitCode == 0 && save.err.isEmpty(), save.err.constData());
    QCOMPARE(QString::fromUtf8(fileBytes(saved)), QString::fromStdString(written));
    QCOMPARE(runCli({"--design", saved, "--save-design", resaved}).exitCode, 0);
    QCOMPARE(QString::fromUtf8(fileBytes(resaved)), QString::fromStdString(written));
}

QTEST_GUILESS_MAIN(DesignCliTest)
#include "design_cli_test.moc"
