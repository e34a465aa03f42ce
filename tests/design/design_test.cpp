// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design.h"
#include "design/design_fields.h"
#include "design/design_file.h"

#include "common/example_driver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <bit>
#include <cmath>
#include <limits>

using namespace flarenwood;

namespace {

// Every field away from its default, with numbers that a careless writer
// would round: 0.1 + 0.2, the smallest subnormal, the largest double.
Design everyField()
{
    Design d;
    d.frequencyHz = 0.1 + 0.2;
    d.length = 1.7976931348623157e308;
    d.sides = 4294967295u;
    d.units = UnitSystem::Inches;
    d.zones = {1.0 / 3.0, 0.7};
    d.thickness = 5e-324;
    d.throatRadius = 0.984251968503937;
    d.paper = "letter";
    d.minBendRadius = 39.37007874015748;
    d.kerfWidth = 0.118;
    d.kerfSkin = 0.0;
    d.mouthAngleDeg = 61.25;
    d.plateMargin = 1.2;
    d.mouth = MouthModel::Free;
    d.driver = kExampleDriver;
    d.rearChamberLitres = kExampleRearChamberLitres;
    d.throatChamberCm3 = kExampleThroatChamberCm3;
    d.voltage = 2.0 * std::sqrt(2.0);
    d.sourceResistance = 0.25;
    return d;
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The default design as the program writes it: the file's layout is a
// promise to everyone who keeps or generates designs.
const char kDefaultText[] = "{\n"
                            "  \"format\": 1,\n"
                            "  \"units\": \"cm\",\n"
                            "  \"frequency\": 150,\n"
                            "  \"length\": 100,\n"
                            "  \"sides\": 12,\n"
                            "  \"zones\": {\"high\": 0.1, \"medium\": 0.25},\n"
                            "  \"thickness\": 0,\n"
                            "  \"throatRadius\": null,\n"
                            "  \"paper\": \"a4\",\n"
                            "  \"minBendRadius\": null,\n"
                            "  \"kerfWidth\": null,\n"
                            "  \"kerfSkin\": null,\n"
                            "  \"mouthAngle\": 90,\n"
                            "  \"plateMargin\": 3,\n"
                            "  \"mouth\": \"baffle\",\n"
                            "  \"driver\": null,\n"
                            "  \"rearChamber\": 0,\n"
                            "  \"throatChamber\": 0,\n"
                            "  \"voltage\": 2.83,\n"
                            "  \"sourceResistance\": 0\n"
                            "}\n";

} // namespace

class DesignTest : public QObject {
    Q_OBJECT

private slots:
    void defaultText();
    void everyFieldRoundTrips();
    void leftOutFieldsTakeDefaults();
    void refused_data();
    void refused();
    void unsaveableDesignRefused();
    void fileRoundTrip();
    void fileProblems();
    void fieldTable();
    void driverRangesAreTheAcoustics();
};

void DesignTest::defaultText()
{
    QCOMPARE(QByteArray::fromStdString(DesignText(DefaultDesign())), QByteArray(kDefaultText));
    const DesignReading back = ReadDesignText(kDefaultText);
    QVERIFY2(back.design, back.problem.message().c_str());
    QVERIFY(*back.design == DefaultDesign());
    QCOMPARE(DefaultDesign(UnitSystem::Inches).plateMargin, 1.2);
}

void DesignTest::everyFieldRoundTrips()
{
    const Design d = everyField();
    // Each field differs from its default, so a field the reader dropped or
    // the writer left out would come back as its default and differ.
    const Design base = DefaultDesign(UnitSystem::Inches);
    QVERIFY(d.frequencyHz != base.frequencyHz && d.length != base.length && d.sides != base.sides);
    QVERIFY(d.zones.highEnd != base.zones.highEnd && d.zones.mediumEnd != base.zones.mediumEnd);
    QVERIFY(d.thickness != base.thickness && d.throatRadius && d.paper != base.paper && d.minBendRadius);
    QVERIFY(d.kerfWidth && d.kerfSkin && d.mouthAngleDeg != base.mouthAngleDeg && d.mouth != base.mouth);
    QVERIFY(d.driver && d.rearChamberLitres != 0 && d.throatChamberCm3 != 0);
    QVERIFY(d.voltage != base.voltage && d.sourceResistance != base.sourceResistance);
    QVERIFY(DefaultDesign().plateMargin != d.plateMargin); // the metric default

    const std::string text = DesignText(d);
    const DesignReading back = ReadDesignText(text);
    QVERIFY2(back.design, back.problem.message().c_str());
    QVERIFY(*back.design == d);
    QVERIFY(sameBits(back.design->frequencyHz, 0.1 + 0.2));
    QVERIFY(sameBits(back.design->thickness, 5e-324));
    QVERIFY(sameBits(back.design->voltage, 2.0 * std::sqrt(2.0)));
    // Written again, the same bytes.
    QCOMPARE(DesignText(*back.design), text);
    // Numbers with a point whatever the locale (the tests run under a comma one).
    QVERIFY(text.find("\"frequency\": 0.30000000000000004,") != std::string::npos);

    // A negative zero stays one: the box shows what was typed.
    Design zero;
    zero.length = -0.0;
    const DesignReading z = ReadDesignText(DesignText(zero));
    QVERIFY(z.design && std::signbit(z.design->length));
}

void DesignTest::leftOutFieldsTakeDefaults()
{
    // A short hand-written design: the rest as the program starts.
    const DesignReading metric = ReadDesignText(R"({"format": 1, "frequency": 40, "sides": 8})");
    QVERIFY2(metric.design, metric.problem.message().c_str());
    Design expected;
    expected.frequencyHz = 40;
    expected.sides = 8;
    QVERIFY(*metric.design == expected);
    // Inches bring the margin's default in inches.
    const DesignReading inches = ReadDesignText("\xEF\xBB\xBF{\"format\": 1.0, \"units\": \"in\"}");
    QVERIFY2(inches.design, inches.problem.message().c_str());
    QCOMPARE(inches.design->plateMargin, 1.2);
    QVERIFY(inches.design->units == UnitSystem::Inches);
}

void DesignTest::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    // Not a design at all.
    QTest::newRow("not json") << QByteArray("frequency = 40\n")
                              << "not a design file: not JSON (line 1, column 1: not a JSON value)";
    QTest::newRow("empty") << QByteArray("")
                           << "not a design file: not JSON (line 1, column 1: the text ends where a value was expected)";
    QTest::newRow("cut short") << QByteArray("{\n  \"format\": 1,\n  \"frequency\": 4")
                               << "not a design file: not JSON (line 3, column 17: expected ',' or '}')";
    QTest::newRow("trailing comma") << QByteArray(R"({"format": 1,})")
                                    << "not a design file: not JSON (line 1, column 14: expected a field name in double quotes)";
    QTest::newRow("too deep") << QByteArray(100, '[') << "not a design file: not JSON (line 1, column 33: nested too deeply)";
    QTest::newRow("a list") << QByteArray("[1, 2]") << "not a design file: the JSON is a list, not an object";
    // Foreign JSON: the tool's own panel table is not a design.
    QTest::newRow("foreign") << QByteArray(R"({"frequency": 150, "length": 100, "sides": 12, "units": "cm", "rows": []})")
                             << "format: missing: this is not a Flarenwood design";
    QTest::newRow("format as text") << QByteArray(R"({"format": "1"})") << "format: expected a number, got a text";
    QTest::newRow("format 0") << QByteArray(R"({"format": 0})") << "format: expected 1, got 0";
    QTest::newRow("newer format") << QByteArray(R"({"format": 3, "horn": {"shape": "spherical"}})")
                                  << "format: format 3 is newer than this program reads (2)";
    // Wrong types.
    QTest::newRow("frequency text") << QByteArray(R"({"format": 1, "frequency": "40"})")
                                    << "frequency: expected a number, got a text";
    QTest::newRow("throat list") << QByteArray(R"({"format": 1, "throatRadius": [2.5]})")
                                 << "throatRadius: expected a number or null, got a list";
    QTest::newRow("zones number") << QByteArray(R"({"format": 1, "zones": 0.1})")
                                  << "zones: expected an object, got a number";
    QTest::newRow("units null") << QByteArray(R"({"format": 1, "units": null})") << "units: expected a text, got null";
    // Values out of their range.
    QTest::newRow("negative sides") << QByteArray(R"({"format": 1, "sides": -3})")
                                    << "sides: expected a whole number from 1 to 4294967295, got -3";
    QTest::newRow("half a side") << QByteArray(R"({"format": 1, "sides": 7.5})")
                                 << "sides: expected a whole number from 1 to 4294967295, got 7.5";
    QTest::newRow("sides beyond 32 bits") << QByteArray(R"({"format": 1, "sides": 4294967296})")
                                          << "sides: expected a whole number from 1 to 4294967295, got 4294967296";
    QTest::newRow("huge number") << QByteArray(R"({"format": 1, "length": 1e999})")
                                 << "length: the number 1e999 is out of range";
    QTest::newRow("unknown mouth") << QByteArray(R"({"format": 1, "mouth": "horn"})")
                                   << "mouth: expected \"baffle\" or \"free\", got \"horn\"";
    QTest::newRow("unknown units") << QByteArray(R"({"format": 1, "units": "mm"})")
                                   << "units: expected \"cm\" or \"in\", got \"mm\"";
    QTest::newRow("unknown paper") << QByteArray(R"({"format": 1, "paper": "A4"})")
                                   << "paper: expected a4, letter, a3, a2, a1 or a0, got \"A4\"";
    QTest::newRow("negative board") << QByteArray(R"({"format": 1, "thickness": -1.2})")
                                    << "thickness: expected a number of 0 or more, got -1.2";
    QTest::newRow("zero throat") << QByteArray(R"({"format": 1, "throatRadius": 0})")
                                 << "throatRadius: expected a number above 0, got 0";
    QTest::newRow("flat mouth angle") << QByteArray(R"({"format": 1, "mouthAngle": 0})")
                                      << "mouthAngle: expected degrees above 0 and up to 90, got 0";
    QTest::newRow("zones crossed") << QByteArray(R"({"format": 1, "zones": {"high": 0.5, "medium": 0.25}})")
                                   << "zones.medium: must not end before zones.high (0.5), got 0.25";
    QTest::newRow("zone beyond") << QByteArray(R"({"format": 1, "zones": {"high": 1.5, "medium": 2}})")
                                 << "zones.high: expected a fraction of the length from 0 to 1, got 1.5";
    QTest::newRow("no voltage") << QByteArray(R"({"format": 1, "voltage": 0})")
                                << "voltage: expected a number above 0, got 0";
    QTest::newRow("driver without Sd")
        << QByteArray(R"({"format": 1, "driver": {"Re": 6, "Le": 0.05, "Bl": 15, "Mmd": 3, "Cms": 0.03, "Rms": 1.5}})")
        << "driver.Sd: missing: a driver needs all of Re, Le, Bl, Mmd, Cms, Rms and Sd";
    QTest::newRow("driver without motor")
        << QByteArray(R"({"format": 1, "driver": {"Re": 6, "Le": 0, "Bl": 0, "Mmd": 3, "Cms": 0.03, "Rms": 0, "Sd": 40}})")
        << "driver.Bl: expected a number above 0, got 0";
    // Names that are not ours, or given twice.
    QTest::newRow("misspelt") << QByteArray(R"({"format": 1, "frequncy": 40})") << "frequncy: not a field of a design";
    QTest::newRow("inner misspelt") << QByteArray(R"({"format": 1, "zones": {"hi": 0.1}})")
                                    << "zones.hi: not a field of a design";
    QTest::newRow("twice") << QByteArray(R"({"format": 1, "frequency": 40, "frequency": 60})")
                           << "frequency: given twice";
    QTest::newRow("line feed in a name") << QByteArray("{\"format\": 1, \"a\\nb\": 1}") << "a?b: not a field of a design";
}

void DesignTest::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const DesignReading r = ReadDesignText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    QVERIFY(!r.design);
    QCOMPARE(QString::fromStdString(r.problem.message()), message);
}

void DesignTest::unsaveableDesignRefused()
{
    // What could not be read back is not written: a NaN, say, from a bug
    // elsewhere, must not turn into a file the program then refuses.
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("horn.flarenwood")).toStdString();
    QVERIFY(WriteDesignFile(path, DefaultDesign()).empty());
    Design bad;
    bad.frequencyHz = std::numeric_limits<double>::quiet_NaN();
    QCOMPARE(QString::fromStdString(WriteDesignFile(path, bad)),
             QStringLiteral("cannot save the design: frequency: expected a finite number"));
    bad = Design{};
    bad.sides = 0;
    QVERIFY(!WriteDesignFile(path, bad).empty());
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(kDefaultText)); // the old design untouched
}

void DesignTest::fileRoundTrip()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("every field.flarenwood")).toStdString();
    QCOMPARE(QString::fromStdString(WriteDesignFile(path, everyField())), QString());
    const DesignReading back = ReadDesignFile(path);
    QVERIFY2(back.design, back.problem.message().c_str());
    QVERIFY(*back.design == everyField());
    // Nothing else left behind beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"every field.flarenwood"});
}

void DesignTest::fileProblems()
{
    QTemporaryDir dir;
    const auto one = [](const std::string& text) { return !text.empty() && text.find('\n') == std::string::npos; };

    const DesignReading missing = ReadDesignFile(dir.filePath(QStringLiteral("none.flarenwood")).toStdString());
    QVERIFY(!missing.design);
    QVERIFY(one(missing.problem.message()));
    QVERIFY(missing.problem.message().starts_with("cannot read it: "));
    const DesignReading folder = ReadDesignFile(dir.path().toStdString());
    QCOMPARE(QString::fromStdString(folder.problem.message()), QStringLiteral("cannot read it: it is a directory"));

    QFile big(dir.filePath(QStringLiteral("big.flarenwood")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(kLargestDesignFile + 1, ' '));
    big.close();
    QCOMPARE(QString::fromStdString(ReadDesignFile(big.fileName().toStdString()).problem.message()),
             QStringLiteral("not a design file: larger than 1 MiB"));

    const std::string nowhere = dir.filePath(QStringLiteral("no/such/folder/horn.flarenwood")).toStdString();
    const std::string written = WriteDesignFile(nowhere, DefaultDesign());
    QVERIFY(one(written));
    QVERIFY(written.starts_with("cannot write "));
    QVERIFY(!QFile::exists(QString::fromStdString(nowhere)));
}

void DesignTest::fieldTable()
{
    // Each key, option and label names one field; the file's keys are the
    // ones it has always had, as the default text and a driver's line show them.
    Design withDriver;
    withDriver.driver = kExampleDriver;
    const QByteArray driverLine =
        "\n  \"driver\": {\"Re\": 6, \"Le\": 0.05, \"Bl\": 15, \"Mmd\": 3, \"Cms\": 0.03, \"Rms\": 1.5, \"Sd\": 40},\n";
    QVERIFY(QByteArray::fromStdString(DesignText(withDriver)).contains(driverLine));
    const QByteArray known = QByteArray(kDefaultText) + driverLine;
    QSet<QString> keys, options;
    for (const FieldInfo& f : DesignFields()) {
        const QString key = QString::fromUtf8(f.key.data(), static_cast<qsizetype>(f.key.size()));
        QVERIFY2(!keys.contains(key), qPrintable(key));
        keys.insert(key);
        QCOMPARE(FieldWithKey(f.key), std::optional<FieldId>(f.id));
        QVERIFY2(!f.label.empty(), qPrintable(key));
        const QString sub = QString::fromUtf8(SubKey(f).data(), static_cast<qsizetype>(SubKey(f).size()));
        QVERIFY2(known.contains("\"" + sub.toUtf8() + "\": "), qPrintable(key));
        if (!f.option.empty()) {
            const QString option = QString::fromUtf8(f.option.data(), static_cast<qsizetype>(f.option.size()));
            QVERIFY2(option.startsWith("--") && !options.contains(option), qPrintable(option));
            options.insert(option);
            QCOMPARE(FieldWithOption(f.option), std::optional<FieldId>(f.id));
        }
        // The default design holds a value of every field in its range.
        const Design d = DefaultDesign();
        if (const auto v = FieldNumber(d, f.id))
            QVERIFY2(!FieldProblem(f, *v), qPrintable(key));
        QCOMPARE(f.isName, !FieldName(d, f.id).empty());
    }
    QCOMPARE(GroupKeysText("driver", "and"), std::string("Re, Le, Bl, Mmd, Cms, Rms and Sd"));
    QCOMPARE(ExpectedText(FieldOf(FieldId::MouthAngle)), std::string("degrees above 0 and up to 90"));
    QCOMPARE(RangeClause({0.0, 1e6, false, true}), std::string("above 0 and up to 1000000"));
}

void DesignTest::driverRangesAreTheAcoustics()
{
    // The model is given what the design holds: each of its inputs is
    // bounded as the field it comes from, and made from the same number.
    Design d = everyField();
    const auto inputs = DriverInputsOf(d);
    QVERIFY(inputs);
    int seen = 0;
    for (const FieldInfo& f : DesignFields()) {
        const auto field = AcousticsFieldOf(f.id);
        if (!field)
            continue;
        ++seen;
        const auto& info = acoustics::DriverFieldOf(*field);
        QCOMPARE(f.range.holds(0.0), info.zeroAllowed);
        QVERIFY(f.range.holds(1e-9) && !f.range.holds(-1e-9));
        QCOMPARE(QString::fromUtf8(f.unitText.data(), static_cast<qsizetype>(f.unitText.size())),
                 QString::fromUtf8(info.unit.data(), static_cast<qsizetype>(info.unit.size())));
        QCOMPARE((*inputs)[*field], *FieldNumber(d, f.id));
    }
    QCOMPARE(seen, static_cast<int>(acoustics::kDriverFieldCount));
    QCOMPARE((*inputs)[acoustics::DriverField::Sd], kExampleDriver.sd);
    QCOMPARE((*inputs)[acoustics::DriverField::Voltage], 2.0 * std::sqrt(2.0));
    d.driver.reset();
    QVERIFY(!DriverInputsOf(d));
}

QTEST_GUILESS_MAIN(DesignTest)
#include "design_test.moc"
