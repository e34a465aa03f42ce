// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/clipboard_export.h"
#include "results/results_model.h"

#include "common/default_horn.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

using namespace flarenwood;

namespace {

// The two rows the default horn (150 Hz, 100 cm, 12 sides) starts with.
const QByteArray kTwoRowsText = "0.00\t36.50\t4185.23\t0.00\t36.08\t19.33\n"
                                    "1.00\t33.15\t3451.84\t3.52\t32.76\t17.56\n";
const QByteArray kMetricHeader = "metrics (cm)\nx\tr\tA\txProj\th\tb\n";
const QByteArray kEmptyRow = "\t\t\t\t\t\n";

enum class Fill { Cleared, AsCreated, DefaultHorn, Gaps };

void fillModel(ResultsModel& model, Fill how)
{
    switch (how) {
    case Fill::Cleared:
        model.clear();
        break;
    case Fill::AsCreated:
        break;
    case Fill::DefaultHorn:
        model.clear();
        model.setRowCount(2);
        model.setRow(0, kRow0Cells);
        model.setRow(1, kRow1Cells);
        break;
    case Fill::Gaps:
        // A half-written row above one never reached, as an export in the
        // middle of a run sees them.
        model.clear();
        model.setRowCount(2);
        model.setRow(0, {"1.00", "", "3.00", "", "", "6.00"});
        break;
    }
}

QByteArray bytesOf(const std::string& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

Q_DECLARE_METATYPE(Fill)

class ClipboardExportTest : public QObject {
    Q_OBJECT

private slots:
    void exportText_data();
    void exportText();
    void rowCountChangesKeepOnlyRowsInRange();
    void clipboardHoldsExactlyTheBytes();
};

void ClipboardExportTest::exportText_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray main = "Flarenwood\n";
    const QByteArray results = "Flarenwood -- v2.0\n";
    const QByteArray emptyRows = kEmptyRow.repeated(255);

    QTest::newRow("no rows, main window") << main << true << Fill::Cleared << 40 << main + kMetricHeader;
    QTest::newRow("no rows, results window") << results << true << Fill::Cleared << 48 << results + kMetricHeader;
    QTest::newRow("as created, main window")
        << main << true << Fill::AsCreated << 1570 << main + kMetricHeader + emptyRows;
    QTest::newRow("as created, results window")
        << results << true << Fill::AsCreated << 1578 << results + kMetricHeader + emptyRows;
    QTest::newRow("default horn, main window")
        << main << true << Fill::DefaultHorn << 112 << main + kMetricHeader + kTwoRowsText;
    QTest::newRow("default horn, results window")
        << results << true << Fill::DefaultHorn << 120 << results + kMetricHeader + kTwoRowsText;
    QTest::newRow("inches")
        << main << false << Fill::Cleared << 38 << QByteArray("Flarenwood\ninches (\")\nx\tr\tA\txProj\th\tb\n");
    QTest::newRow("empty cells leave adjacent tabs")
        << main << true << Fill::Gaps << 40 + 18 + 6
        << main + kMetricHeader + "1.00\t\t3.00\t\t\t6.00\n" + kEmptyRow;
}

void ClipboardExportTest::exportText()
{
    QFETCH(QByteArray, title);
    QFETCH(bool, metric);
    QFETCH(Fill, fill);
    QFETCH(int, size);
    QFETCH(QByteArray, expected);

    ResultsModel model;
    fillModel(model, fill);
    const QByteArray text = bytesOf(ExportText(title.toStdString(), metric ? UnitSystem::Metric : UnitSystem::Inches, model));
    QCOMPARE(text.size(), size);
    QCOMPARE(text, expected);
}

void ClipboardExportTest::rowCountChangesKeepOnlyRowsInRange()
{
    ResultsModel model;
    QCOMPARE(model.rowCount(), ResultsModel::kInitialRows);
    QCOMPARE(model.columnCount(), 6);

    model.setRowCount(3);
    model.setRow(0, kRow0Cells);
    model.setRow(2, kRow1Cells);
    model.setRow(3, kRow1Cells);    // beyond the table: dropped
    model.setRow(-1, kRow1Cells);
    QCOMPARE(model.cellText(0, 2), QStringLiteral("4185.23"));
    QCOMPARE(model.cellText(1, 2), QString());
    QCOMPARE(model.cellText(2, 5), QStringLiteral("17.56"));

    // Rows cut off and grown back come back empty, not with their old texts.
    model.setRowCount(1);
    model.setRowCount(5);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.cellText(0, 0), QStringLiteral("0.00"));
    QCOMPARE(model.cellText(2, 5), QString());
    QCOMPARE(model.cellText(3, 0), QString());

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    model.setRowCount(1);
    QCOMPARE(model.cellText(0, 0), QString());
}

void ClipboardExportTest::clipboardHoldsExactlyTheBytes()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    QVERIFY(clipboard);
    clipboard->clear();

    ResultsModel model;
    fillModel(model, Fill::DefaultHorn);
    CopyResultsToClipboard(kResultsTitleLine, UnitSystem::Metric, model);

    const QMimeData* mime = clipboard->mimeData();
    QVERIFY(mime);
    QVERIFY(mime->hasFormat(QStringLiteral("text/plain")));
    // No terminator and no carriage returns: the bytes a paste will see.
    QCOMPARE(mime->data(QStringLiteral("text/plain")), "Flarenwood -- v2.0\n" + kMetricHeader + kTwoRowsText);
}

QTEST_MAIN(ClipboardExportTest)
#include "clipboard_export_test.moc"
