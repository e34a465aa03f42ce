// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/number_text.h"
#include "geometry/profile.h"
#include "geometry/table_format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <clocale>
#include <vector>

using namespace flarenwood;

namespace {

// Two rows as the results window holds them: padded cells, and a row of a
// one-sided horn whose h and b have no value.
const std::vector<std::array<std::string_view, 6>> kCells = {
    {" 0", "36.50", "4185.23", "0.00", "36.08", "19.33"},
    {"1.00", "-0.00", "1e+30", "3.52", "n/a", "inf"},
};

// Runs FormatTable over the two rows of kCells under kResultsColumns, reading each cell through
// the accessor by row and column index. The optional inputs go straight through, so only the JSON
// case passes any.
std::string format(TableFormat f, const std::optional<TableInputs>& inputs = std::nullopt)
{
    // The accessor converts the int column to size_t, so every column FormatTable asks for must
    // lie in 0..5, the width of each kCells row.
    return FormatTable(f, kResultsColumns, kCells.size(),
                       [](std::size_t row, int column) { return kCells[row][std::size_t(column)]; }, inputs);
}

} // namespace

class TableFormatTest : public QObject {
    Q_OBJECT

private slots:
    // Takes the locale from the environment instead of the default "C" locale. The expected texts
    // all use a '.' decimal point, so a formatter that followed a decimal-comma locale would fail
    // these tests.
    void initTestCase() { std::setlocale(LC_ALL, ""); }
    void delimited_data();
    void delimited();
    void json();
    void emptyTable();
    void names();
    void panelRow_data();
    void panelRow();
};

// The expected rows show the rules the delimited formats keep. The header holds the column names,
// the padded " 0" goes out as "0", and "n/a" and "inf" become empty cells. "-0.00" and "1e+30" are
// copied as written.
void TableFormatTest::delimited_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("tsv") << int(TableFormat::Tsv)
                         << QByteArray("x\tr\tA\txProj\th\tb\n"
                                       "0\t36.50\t4185.23\t0.00\t36.08\t19.33\n"
                                       "1.00\t-0.00\t1e+30\t3.52\t\t\n");
    QTest::newRow("csv") << int(TableFormat::Csv)
                         << QByteArray("x,r,A,xProj,h,b\n"
                                       "0,36.50,4185.23,0.00,36.08,19.33\n"
                                       "1.00,-0.00,1e+30,3.52,,\n");
}

void TableFormatTest::delimited()
{
    QFETCH(int, format);
    QFETCH(QByteArray, expected);
    // The global qualifier is needed because QFETCH declares a local int named format, which hides
    // the helper.
    QCOMPARE(QByteArray::fromStdString(::format(TableFormat(format))), expected);
}

void TableFormatTest::json()
{
    TableInputs in;
    in.frequencyHz = 87.5;
    in.length = 39.37;
    // 4294967293 is -3 wrapped into 32 bits; a JSON double holds it exactly, as the check on sides
    // below requires.
    in.sides = 4294967293u;
    in.units = UnitSystem::Inches;
    in.thickness = 0.5;
    const std::string text = format(TableFormat::Json, in);
    // The text must end in "}\n" and hold no '\r', so lines end in a bare newline wherever the
    // test runs.
    QVERIFY(text.ends_with("}\n"));
    QVERIFY(text.find('\r') == std::string::npos);

    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject o = doc.object();
    QCOMPARE(o.value("frequency").toDouble(), 87.5);
    QCOMPARE(o.value("length").toDouble(), 39.37);
    QCOMPARE(o.value("sides").toDouble(), 4294967293.0);
    QCOMPARE(o.value("units").toString(), QStringLiteral("in"));
    QCOMPARE(o.value("thickness").toDouble(), 0.5);
    // throatRadius is never set on these inputs and must go out as JSON null, not be left out.
    QVERIFY(o.value("throatRadius").isNull());

    const QJsonArray rows = o.value("rows").toArray();
    QCOMPARE(rows.size(), 2);
    const QJsonObject first = rows[0].toObject();
    // Exactly six keys, one per results column, so no input field leaks into a row object.
    QCOMPARE(first.keys().size(), 6);
    QCOMPARE(first.value("x").toDouble(), 0.0);
    QCOMPARE(first.value("A").toDouble(), 4185.23);
    const QJsonObject second = rows[1].toObject();
    QCOMPARE(second.value("A").toDouble(), 1e30);
    // The "n/a" and "inf" cells become JSON null, the same cells that the delimited formats leave
    // empty.
    QVERIFY(second.value("h").isNull());
    QVERIFY(second.value("b").isNull());
    // The cells go out as they were written, digit for digit.
    QVERIFY(text.find("\"xProj\": 0.00,") != std::string::npos);

    // Without inputs the object holds the rows only.
    const auto bare = QJsonDocument::fromJson(QByteArray::fromStdString(format(TableFormat::Json))).object();
    QCOMPARE(bare.keys(), QStringList{"rows"});
}

// With zero rows the accessor is never asked for a cell. CSV still writes the header line of
// kPanelColumns, and JSON is still an object whose rows array is empty.
void TableFormatTest::emptyTable()
{
    const auto none = [](std::size_t, int) { return std::string_view{}; };
    QCOMPARE(FormatTable(TableFormat::Csv, kPanelColumns, 0, none), std::string("x,r,h,b,s,edge,bevel,bOut,rho\n"));
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(FormatTable(TableFormat::Json, kPanelColumns, 0, none)));
    QVERIFY(doc.isObject());
    QVERIFY(doc.object().value("rows").toArray().isEmpty());
}

void TableFormatTest::names()
{
    QCOMPARE(TableFormatFromName("tsv"), std::optional(TableFormat::Tsv));
    QCOMPARE(TableFormatFromName("csv"), std::optional(TableFormat::Csv));
    QCOMPARE(TableFormatFromName("json"), std::optional(TableFormat::Json));
    // Names match exactly. The empty string, upper case and a trailing space each give no format.
    for (const char* bad : {"", "TSV", "xml", "json "})
        QVERIFY2(!TableFormatFromName(bad), bad);
}

// Expected bevels follow 180/N: 12 sides give 15 and 3 sides give 60. The inches row checks that
// the bevel stays in degrees while lengths change unit.
void TableFormatTest::panelRow_data()
{
    QTest::addColumn<uint>("sides");
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QString>("bevel");
    QTest::addColumn<QString>("b");
    QTest::newRow("12 sides") << 12u << false << "15.000000" << "0.000000";
    QTest::newRow("3 sides") << 3u << false << "60.000000" << "0.000000";
    QTest::newRow("12 sides, inches") << 12u << true << "15.000000" << "0.000000";
}

void TableFormatTest::panelRow()
{
    // Far down the throat the bevel is pi/N; in degrees it must read 180/N.
    QFETCH(uint, sides);
    QFETCH(bool, inches);
    QFETCH(QString, bevel);
    QFETCH(QString, b);
    const auto shape = MakePanelShape(MouthRadius(150.0), sides);
    QVERIFY(shape);
    const auto st = PanelStationAtX(*shape, 2000.0, 0.0);
    QVERIFY(st);
    const auto units = inches ? UnitSystem::Inches : UnitSystem::Metric;
    const auto cells = FormatPanelRow(*st, units, 6);
    QCOMPARE(QString::fromStdString(cells[6]), bevel);
    QCOMPARE(QString::fromStdString(cells[3]), b);
    // The x cell shows unit conversion at work: 2000 cm / 2.54 = 787.4015748 in, which reads
    // 787.401575 at six decimals.
    QCOMPARE(QString::fromStdString(cells[0]), inches ? QStringLiteral("787.401575") : QStringLiteral("2000.000000"));

    // A station in inches is the one in cm times the display factor, cell by cell.
    const auto mid = PanelStationAtX(*shape, 10.0, 1.2);
    // Nine decimals here, so a rounding gap between the two rows stays well under the 1e-9
    // tolerance checked below.
    const auto cm = FormatPanelRow(*mid, UnitSystem::Metric, 9);
    const auto in = FormatPanelRow(*mid, UnitSystem::Inches, 9);
    for (std::size_t i = 0; i < cm.size(); ++i) {
        const double factor = i == 6 ? 1.0 : kInchLengthFactor;   // the bevel stays in degrees
        QVERIFY2(std::fabs(ReadNumber(in[i]) - ReadNumber(cm[i]) * factor) <= 1e-9,
                 qPrintable(QString::fromStdString(in[i] + " vs " + cm[i])));
    }
}

// No widgets are made here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TableFormatTest)
#include "table_format_test.moc"
