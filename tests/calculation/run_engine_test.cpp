// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/run_engine.h"
#include "calculation/run_plan.h"
#include "calculation/shared_zones.h"
#include "geometry/profile.h"
#include "geometry/number_text.h"
#include "geometry/units.h"

#include "common/default_horn.h"

#include <QtTest>

#include <stdexcept>
#include <thread>
#include <vector>

using namespace flarenwood;

namespace {

// What one engine run leaves: the delivered indices and rows in delivery order, and the outcome.
struct Collected {
    std::vector<std::uint32_t> indices;
    std::vector<ResultRow> rows;
    RunOutcome outcome = RunOutcome::Stopped;
};

// The sink records each row first and then calls the optional afterRow hook with its index. Tests
// use the hook to raise the stop after a chosen row. A thread count of 0 is passed on unchanged.
Collected run(const RunRequest& request, const ZonesSource& zones, std::atomic<bool>& stop,
              const std::function<void(std::uint32_t)>& afterRow = {}, unsigned threads = 0)
{
    Collected c;
    c.outcome = RunCalculation(
        request, zones, stop,
        [&](std::uint32_t i, const ResultRow& row) {
            c.indices.push_back(i);
            c.rows.push_back(row);
            if (afterRow)
                afterRow(i);
        },
        threads);
    return c;
}

// 150 Hz and 12 sides; the length defaults to 100 cm.
RunRequest hornOf(double lengthCm = 100.0)
{
    return {MouthRadius(150.0), lengthCm, 12};
}

// Returns the same pair at every reading. Without an argument that pair is a default-constructed
// AccuracyZones.
ZonesSource fixedZones(AccuracyZones z = {})
{
    return [z] { return z; };
}

// The formatted cells joined with single spaces, in the form the expected strings use.
QString joined(const ResultRow& row, UnitSystem units = UnitSystem::Metric)
{
    QStringList cells;
    for (const auto& c : FormatRow(row, units))
        cells << QString::fromStdString(c);
    return cells.join(' ');
}

} // namespace

class RunEngineTest : public QObject {
    Q_OBJECT

private slots:
    void defaultHorn_data();
    void defaultHorn();
    void rowCounts_data();
    void rowCounts();
    void stopBetweenRows();
    void stopInsideTheWallLength();
    void zonesReadBeforeEachRow();
    void beyondWorkingRangeDoesNoWork();
    void plans_data();
    void plans();
    void stopWithThreads_data();
    void stopWithThreads();
    void stopFromAnotherThread();
    void rowSinkThrowing();
    void zonesAreReadWhole();
};

void RunEngineTest::defaultHorn_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("expected");
    for (const DefaultHornRow& row : kDefaultHornRows)
        QTest::newRow(qPrintable(QString::number(row.x))) << row.x << QString::fromLatin1(row.cells);
}

void RunEngineTest::defaultHorn()
{
    QFETCH(int, x);
    QFETCH(QString, expected);
    // One run for all rows of the table.
    static const Collected c = [] {
        std::atomic<bool> stop{false};
        return run(hornOf(), fixedZones(), stop);
    }();
    QCOMPARE(c.outcome, RunOutcome::Completed);
    // 100 cm gives 101 rows, x = 0 through 100, one for each whole centimetre including both ends.
    QCOMPARE(c.rows.size(), std::size_t(101));
    // Each row arrives under its own index, so delivery is in order.
    QCOMPARE(c.indices[std::size_t(x)], std::uint32_t(x));
    QCOMPARE(joined(c.rows[std::size_t(x)]), expected);
    // Row 1 also gets a six-decimal check of xProj and a check of the inch formatting.
    if (x == 1) {
        QCOMPARE(QString::fromStdString(FormatFixed(c.rows[1].xProj, 6)), QStringLiteral("3.515894"));
        QCOMPARE(joined(c.rows[1], UnitSystem::Inches), QStringLiteral("0.39 13.05 535.04 1.38 12.90 6.91"));
    }
}

void RunEngineTest::rowCounts_data()
{
    QTest::addColumn<double>("lengthCm");
    QTest::addColumn<int>("rows");
    // Fractions of a centimetre add no row: 2.0 and 2.9 cm both give rows 0 to 2. 40 in is 101.6
    // cm, which gives rows 0 to 101, that is 102 rows.
    QTest::newRow("2 cm floor") << 2.0 << 3;
    QTest::newRow("2.9 cm") << 2.9 << 3;
    QTest::newRow("40 inches") << LengthFromTyped(40.0, UnitSystem::Inches).cm << 102;
}

void RunEngineTest::rowCounts()
{
    QFETCH(double, lengthCm);
    QFETCH(int, rows);
    std::atomic<bool> stop{false};
    const auto c = run(hornOf(lengthCm), fixedZones({0.0, 0.0}), stop);
    QCOMPARE(c.outcome, RunOutcome::Completed);
    QCOMPARE(int(c.rows.size()), rows);
    QCOMPARE(c.indices.back(), std::uint32_t(rows - 1));
}

void RunEngineTest::stopBetweenRows()
{
    std::atomic<bool> stop{false};
    // The stop is raised inside row 3's delivery, so exactly rows 0 to 3 arrive.
    const auto c = run(hornOf(), fixedZones(), stop, [&](std::uint32_t i) {
        if (i == 3)
            stop = true;
    });
    QCOMPARE(c.outcome, RunOutcome::Stopped);
    QCOMPARE(c.rows.size(), std::size_t(4));
}

void RunEngineTest::stopInsideTheWallLength()
{
    // The zones are read right before a centimetre is integrated; a stop
    // raised there must end the run before that centimetre's first sample.
    std::atomic<bool> stop{false};
    int zoneReads = 0;
    const auto c = run(
        hornOf(), [&] { ++zoneReads; stop = true; return AccuracyZones{}; }, stop);
    QCOMPARE(c.outcome, RunOutcome::Stopped);
    QCOMPARE(c.rows.size(), std::size_t(1));
    QCOMPARE(zoneReads, 1);
}

void RunEngineTest::zonesReadBeforeEachRow()
{
    // Row 0 integrates its centimetre with whatever the zones say then; the
    // next reading applies from the next centimetre on.
    struct Case {
        AccuracyZones first;
        const char* xProjAt1;
    };
    // Only the first reading varies, and every later reading is the coarsest. A 3 cm horn reads
    // the zones three times, and row 1's xProj shows which pair the first centimetre used.
    for (const Case& k : {Case{{1.0, 1.0}, "3.515894"}, Case{{0.0, 1.0}, "3.513497"}, Case{{0.0, 0.0}, "3.491918"}}) {
        std::atomic<bool> stop{false};
        int reads = 0;
        const auto c = run(
            hornOf(3.0),
            [&] { return reads++ == 0 ? k.first : AccuracyZones{0.0, 0.0}; }, stop);
        QCOMPARE(c.outcome, RunOutcome::Completed);
        QCOMPARE(reads, 3);
        QCOMPARE(QString::fromStdString(FormatFixed(c.rows[1].xProj, 6)), QString(k.xProjAt1));
    }
}

void RunEngineTest::beyondWorkingRangeDoesNoWork()
{
    // Each of these lengths, including 5e9 and infinity, ends as OutOfRange before any row is
    // delivered.
    for (double length : {1e6, 1e300, std::numeric_limits<double>::infinity(), 5e9}) {
        std::atomic<bool> stop{false};
        const auto c = run(hornOf(length), fixedZones(), stop);
        QCOMPARE(c.outcome, RunOutcome::OutOfRange);
        QVERIFY(c.rows.empty());
    }
    std::atomic<bool> stop{false};
    // A zero mouth radius is refused the same way, even at a length of only 10 cm.
    const auto c = run({0.0, 10.0, 12}, fixedZones(), stop);
    QCOMPARE(c.outcome, RunOutcome::OutOfRange);
}

void RunEngineTest::plans_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("inches");
    QTest::addColumn<int>("lastRow");          // -1: refused
    QTest::addColumn<int>("reachableLastRow");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<QString>("message");      // reason and advice; empty when the run goes
    // The shared tail of the 150 Hz length refusal; each row prefixes the length in centimetres.
    const QString beyond150 = QStringLiteral(
        " cm is beyond the working range of the tractrix profile at this frequency (about 25870 cm). "
        "Please enter a shorter length.");
    const QString noProfile = QStringLiteral(
        " Hz gives no tractrix profile that can be calculated, whatever the length. Please enter a lower frequency.");
    QTest::newRow("default horn") << 150.0 << 100.0 << false << 100 << 100 << false << "";
    // 10 in is 25.4 cm, so the last row is 25.
    QTest::newRow("inches") << 150.0 << 10.0 << true << 25 << 25 << false << "";
    // 0.5 in is 1.27 cm, below the floor, so the length is raised and the run ends at row 2.
    QTest::newRow("below the floor") << 150.0 << 0.5 << true << 2 << 2 << true << "";
    QTest::newRow("nothing typed") << 150.0 << 0.0 << false << 2 << 2 << true << "";
    // 150 Hz reaches a ln(DBL_MAX) - a = 25870.2 cm.
    QTest::newRow("last centimetre") << 150.0 << 25870.9 << false << 25870 << 25870 << false << "";
    // The first whole centimetre past the reach is refused, though the reachable last row is still
    // 25870.
    QTest::newRow("one centimetre more") << 150.0 << 25871.0 << false << -1 << 25870 << false
                                         << "The length of 25871" + beyond150;
    // The message gives the length after conversion: 20000 in × 2.54 = 50800 cm.
    QTest::newRow("beyond, in inches") << 150.0 << 20000.0 << true << -1 << 25870 << false
                                       << "The length of 50800" + beyond150;
    QTest::newRow("beyond 32 bits") << 150.0 << 5e9 << false << -1 << 25870 << false
                                    << "The length of 5e+09" + beyond150;
    QTest::newRow("largest length") << 150.0 << 1e308 << false << -1 << 25870 << false
                                    << "The length of 1e+308" + beyond150;
    QTest::newRow("1 MHz, 3 cm") << 1e6 << 3.0 << false << 3 << 3 << false << "";
    // Past the 1 MHz reach of 3 cm, so 4.25 cm is refused while row 3 stays reachable.
    QTest::newRow("1 MHz, 4 cm") << 1e6 << 4.25 << false << -1 << 3 << false
                                 << "The length of 4.25 cm is beyond the working range of the tractrix profile at this "
                                    "frequency (about 3 cm). Please enter a shorter length.";
    // a = 0.0027 cm: the profile ends at 1.9 cm, before the shortest run.
    QTest::newRow("2 MHz") << 2e6 << 100.0 << false << -1 << 1 << false << "A frequency of 2000000" + noProfile;
    QTest::newRow("99999999 Hz") << 99999999.0 << 2.0 << false << -1 << 0 << false
                                 << "A frequency of 99999999" + noProfile;
    QTest::newRow("no usable mouth") << 1e200 << 100.0 << false << -1 << 0 << false << "A frequency of 1e+200" + noProfile;
}

void RunEngineTest::plans()
{
    QFETCH(double, f);
    QFETCH(double, length);
    QFETCH(bool, inches);
    QFETCH(int, lastRow);
    QFETCH(int, reachableLastRow);
    QFETCH(bool, raised);
    QFETCH(QString, message);
    // Plans from the typed length and unit system, always with 12 sides here.
    const RunPlan plan = PlanRun(f, length, inches ? UnitSystem::Inches : UnitSystem::Metric, 12);
    QCOMPARE(plan.request.mouthRadius, MouthRadius(f));
    QCOMPARE(plan.request.sides, 12u);
    QCOMPARE(plan.lengthRaised, raised);
    // A raised length is replaced by kMinimumRunLength itself.
    if (raised)
        QCOMPARE(plan.request.lengthCm, kMinimumRunLength);
    // An empty lastRow means the plan refuses the run; it is shown as -1.
    QCOMPARE(plan.lastRow ? int(*plan.lastRow) : -1, lastRow);
    QCOMPARE(int(plan.reachableLastRow), reachableLastRow);
    // A refusal of None goes with a last row, and any other refusal goes with none.
    QCOMPARE(plan.refusal == RunRefusal::None, lastRow >= 0);
    const std::string reason = RefusalReason(plan);
    const std::string advice = RefusalAdvice(plan);
    // Reason and advice are both present or both absent. The message joins them with a single
    // space.
    QCOMPARE(reason.empty(), advice.empty());
    QCOMPARE(QString::fromStdString(reason.empty() ? reason : reason + " " + advice), message);
}

void RunEngineTest::stopWithThreads_data()
{
    QTest::addColumn<unsigned>("threads");
    QTest::addColumn<int>("stopAfterRow");     // -1: none
    QTest::addColumn<int>("stopAtZoneRead");   // -1: none
    QTest::addColumn<int>("rows");
    // Each stop case runs with 1, 2 and 8 threads.
    for (unsigned threads : {1u, 2u, 8u}) {
        const QByteArray t = QByteArray::number(threads) + " thread(s), ";
        QTest::newRow(t + "after row 3") << threads << 3 << -1 << 4;
        // A stop after row 99 keeps the final row 100 from being delivered.
        QTest::newRow(t + "after the last row but one") << threads << 99 << -1 << 100;
        // Work done ahead for the centimetre must not produce another row.
        QTest::newRow(t + "at zone reading 6") << threads << -1 << 6 << 6;
    }
}

void RunEngineTest::stopWithThreads()
{
    QFETCH(unsigned, threads);
    QFETCH(int, stopAfterRow);
    QFETCH(int, stopAtZoneRead);
    QFETCH(int, rows);
    std::atomic<bool> stop{false};
    int reads = 0;
    const auto c = run(
        hornOf(),
        [&] {
            // Readings are counted from 1. Reading k comes before row k's centimetre, so a stop at
            // reading 6 leaves rows 0 to 5.
            if (++reads == stopAtZoneRead)
                stop = true;
            return AccuracyZones{};
        },
        stop,
        [&](std::uint32_t i) {
            if (int(i) == stopAfterRow)
                stop = true;
        },
        threads);
    QCOMPARE(c.outcome, RunOutcome::Stopped);
    QCOMPARE(int(c.rows.size()), rows);
    QCOMPARE(c.indices.back(), std::uint32_t(rows - 1));
}

void RunEngineTest::stopFromAnotherThread()
{
    // A long run at the finest step, stopped while the calling thread waits
    // for the helpers: it must end, report the stop and deliver no more rows.
    std::atomic<bool> stop{false};
    std::atomic<int> delivered{0};
    // Waits until two rows have been delivered, then raises the stop from outside the run.
    std::thread stopper([&] {
        while (delivered.load() < 2)
            std::this_thread::yield();
        stop = true;
    });
    int rowsAfterStop = 0;
    const auto c = run(
        hornOf(1000.0), fixedZones({1.0, 1.0}), stop,
        [&](std::uint32_t) {
            // Counts rows that arrive after the stop is already visible.
            rowsAfterStop += stop.load() ? 1 : 0;
            ++delivered;
        },
        2);
    stopper.join();
    QCOMPARE(c.outcome, RunOutcome::Stopped);
    // A full 1000 cm run would deliver 1001 rows, so fewer shows that the stop ended it early.
    QVERIFY(c.rows.size() < 1001);
    // The stop may land between the look before a row and its delivery, so
    // one such row is fair; more would mean the stop went unseen.
    QVERIFY(rowsAfterStop <= 1);
}

void RunEngineTest::rowSinkThrowing()
{
    // The exception reaches the caller; the helper threads are joined on the
    // way out instead of ending the program.
    std::atomic<bool> stop{false};
    bool thrown = false;
    try {
        // The sink throws at row 2 while two threads run; the flag proves the exception reached
        // this frame.
        run(hornOf(), fixedZones(), stop, [](std::uint32_t i) {
            if (i == 2)
                throw std::runtime_error("sink full");
        }, 2);
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    QVERIFY(thrown);
}

void RunEngineTest::zonesAreReadWhole()
{
    // One thread sets two pairs by turns as fast as it can, another reads:
    // every reading must be one of the two pairs, never half of each.
    const AccuracyZones first{0.1, 0.25};
    const AccuracyZones second{0.5, 0.9};
    SharedZones zones;
    zones.set(first);
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread ruler([&] {
        started = true;
        // Alternates between the two pairs until the reader sets done.
        for (int k = 0; !done; ++k)
            zones.set(k % 2 ? first : second);
    });
    while (!started)
        std::this_thread::yield();
    // Until the readings have seen the setting change often enough to have
    // met a half-done one, with a bound for a machine that never lets the
    // two threads run side by side.
    int torn = 0;
    int changes = 0;
    double lastHigh = first.highEnd;
    // Ends after 1000 observed changes, or after 20000000 readings if the two threads never run
    // side by side.
    for (int k = 0; changes < 1000 && k < 20000000; ++k) {
        const AccuracyZones z = zones.get();
        // A reading that matches neither pair exactly counts as torn.
        if (!(z.highEnd == first.highEnd && z.mediumEnd == first.mediumEnd)
            && !(z.highEnd == second.highEnd && z.mediumEnd == second.mediumEnd))
            ++torn;
        // A change is any reading whose high end differs from the reading before.
        changes += z.highEnd != lastHigh;
        lastHigh = z.highEnd;
    }
    done = true;
    ruler.join();
    QCOMPARE(torn, 0);
}

QTEST_GUILESS_MAIN(RunEngineTest)
#include "run_engine_test.moc"
