// SPDX-License-Identifier: GPL-3.0-or-later
// The engine against the straightforward single-threaded run: every row, to
// the last bit, with one thread, with two, and with the default of one per
// core that the program and the tool use.

#include "calculation/reference_run.h"
#include "calculation/run_engine.h"
#include "geometry/profile.h"
#include "geometry/units.h"

#include <QtTest>

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

using namespace flarenwood;

// What the n-th reading of the zones gives (0 for the first).
using ZonesAt = std::function<AccuracyZones(int)>;
// Registers ZonesAt with Qt's meta-type system so it can be a QTest data column in
// zonesChangingDuringTheRun_data.
Q_DECLARE_METATYPE(ZonesAt)

namespace {

// Everything one run leaves behind: its outcome, the index and row of each delivery in delivery
// order, and how many times the zones were read. The outcome starts as Stopped until the runner
// returns.
struct Recorded {
    RunOutcome outcome = RunOutcome::Stopped;
    std::vector<std::uint32_t> indices;
    std::vector<ResultRow> rows;
    int zoneReads = 0;
};

using Runner = std::function<RunOutcome(const RunRequest&, const ZonesSource&, const std::atomic<bool>&,
                                        const RowSink&)>;

// Runs one runner with a stop flag that is never raised. The zone source passes the current
// reading count to zonesAt and then increments it, so the first reading sees 0, the second 1, and
// so on. The sink appends in the order rows arrive, so indices and rows always have the same
// length.
Recorded record(const Runner& runner, const RunRequest& request, const ZonesAt& zonesAt)
{
    Recorded rec;
    std::atomic<bool> stop{false};
    rec.outcome = runner(request, [&] { return zonesAt(rec.zoneReads++); }, stop,
                         [&](std::uint32_t i, const ResultRow& row) {
                             rec.indices.push_back(i);
                             rec.rows.push_back(row);
                         });
    return rec;
}

// Wraps the reference implementation in the Runner shape, so it can be recorded exactly like the
// engine.
Runner straightforward()
{
    return [](const RunRequest& q, const ZonesSource& z, const std::atomic<bool>& s, const RowSink& r) {
        return reference::RunCalculation(q, z, s, r);
    };
}

// The engine with a fixed thread count; the tests pass 0, 1, 2 and 8.
Runner engine(unsigned threads)
{
    return [threads](const RunRequest& q, const ZonesSource& z, const std::atomic<bool>& s, const RowSink& r) {
        return RunCalculation(q, z, s, r, threads);
    };
}

// Compares bit patterns, not values: 0.0 and -0.0 count as different, and a NaN matches only a NaN
// with the identical pattern.
bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Two empty optionals agree, an empty and a filled one never do, and two filled ones agree only
// bit for bit.
bool sameBits(const std::optional<double>& a, const std::optional<double>& b)
{
    return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

// The bit pattern in base 16, so a failure message shows a difference even in the last bit.
QString hex(double v)
{
    return QString::number(std::bit_cast<std::uint64_t>(v), 16);
}

// Empty when both runs agree in everything; otherwise what first differs.
QString difference(const Recorded& expected, const Recorded& actual)
{
    // Outcome, row count and zone reading count are checked before any row. The count check keeps
    // the loop's indexing of both vectors in bounds.
    if (actual.outcome != expected.outcome)
        return QStringLiteral("outcome %1, expected %2").arg(int(actual.outcome)).arg(int(expected.outcome));
    if (actual.rows.size() != expected.rows.size())
        return QStringLiteral("%1 rows, expected %2").arg(actual.rows.size()).arg(expected.rows.size());
    if (actual.zoneReads != expected.zoneReads)
        return QStringLiteral("%1 zone readings, expected %2").arg(actual.zoneReads).arg(expected.zoneReads);
    for (std::size_t k = 0; k < actual.rows.size(); ++k) {
        const ResultRow& e = expected.rows[k];
        const ResultRow& a = actual.rows[k];
        if (actual.indices[k] != expected.indices[k])
            return QStringLiteral("row %1 delivered as %2").arg(k).arg(actual.indices[k]);
        // A small table of name and both values, so one loop can compare and name each plain
        // field.
        const struct {
            const char* name;
            double e, a;
        } fields[] = {{"x", e.x, a.x}, {"r", e.r, a.r}, {"A", e.A, a.A}, {"xProj", e.xProj, a.xProj}};
        for (const auto& f : fields)
            if (!sameBits(f.e, f.a))
                return QStringLiteral("row %1 %2: %3, expected %4").arg(k).arg(f.name, hex(f.a), hex(f.e));
        // h and b are compared with the optional overload and reported together, without their
        // values.
        if (!sameBits(e.h, a.h) || !sameBits(e.b, a.b))
            return QStringLiteral("row %1: h or b differ").arg(k);
    }
    // An empty string is the only sign that the runs agreed.
    return {};
}

} // namespace

class EngineEquivalenceTest : public QObject {
    Q_OBJECT

private slots:
    void sameRowsAsStraightforward_data();
    void sameRowsAsStraightforward();
    void zonesChangingDuringTheRun_data();
    void zonesChangingDuringTheRun();
};

void EngineEquivalenceTest::sameRowsAsStraightforward_data()
{
    QTest::addColumn<double>("frequencyHz");
    QTest::addColumn<uint>("sides");
    QTest::addColumn<double>("lengthCm");
    QTest::addColumn<double>("highEnd");
    QTest::addColumn<double>("mediumEnd");

    const double inches40 = LengthFromTyped(40.0, UnitSystem::Inches).cm;   // 101.6 cm
    const double inchesHalf = LengthFromTyped(0.5, UnitSystem::Inches).cm;  // raised to 2 cm
    QTest::newRow("default horn") << 150.0 << 12u << 100.0 << 0.1 << 0.25;
    QTest::newRow("2 cm floor") << 150.0 << 12u << 2.0 << 0.1 << 0.25;
    QTest::newRow("2.9 cm, one side, finest") << 150.0 << 1u << 2.9 << 1.0 << 1.0;
    QTest::newRow("0.5 in, three sides, finest") << 150.0 << 3u << inchesHalf << 1.0 << 1.0;
    QTest::newRow("40 in, default zones") << 150.0 << 12u << inches40 << 0.1 << 0.25;
    QTest::newRow("40 in, huge side count, coarsest") << 150.0 << 4294967293u << inches40 << 0.0 << 0.0;
    QTest::newRow("37.5 cm, four sides, finest") << 150.0 << 4u << 37.5 << 1.0 << 1.0;
    QTest::newRow("40 Hz, 300 cm, coarsest") << 40.0 << 3u << 300.0 << 0.0 << 0.0;
    QTest::newRow("40 Hz, 37.5 cm, default zones") << 40.0 << 12u << 37.5 << 0.1 << 0.25;
    QTest::newRow("1000 Hz, 37.5 cm, huge side count") << 1000.0 << 4294967293u << 37.5 << 0.1 << 0.25;
    QTest::newRow("1000 Hz, 300 cm, coarsest") << 1000.0 << 12u << 300.0 << 0.0 << 0.0;
    QTest::newRow("20000 Hz, 100 cm, coarsest") << 20000.0 << 4u << 100.0 << 0.0 << 0.0;
    QTest::newRow("20000 Hz, 2.9 cm, finest") << 20000.0 << 12u << 2.9 << 1.0 << 1.0;
    QTest::newRow("20000 Hz, 300 cm, beyond the range") << 20000.0 << 12u << 300.0 << 0.1 << 0.25;
}

void EngineEquivalenceTest::sameRowsAsStraightforward()
{
    QFETCH(double, frequencyHz);
    QFETCH(uint, sides);
    QFETCH(double, lengthCm);
    QFETCH(double, highEnd);
    QFETCH(double, mediumEnd);
    // Built from the frequency's mouth radius, the length in centimetres and the side count.
    const RunRequest request{MouthRadius(frequencyHz), lengthCm, sides};
    // Ignores the reading number and returns the same pair every time, so only the thread count
    // differs between the compared runs.
    const auto zonesAt = [z = AccuracyZones{highEnd, mediumEnd}](int) { return z; };

    // The reference run is recorded once, and each thread count is checked against it. The first
    // difference fails the row and names the thread count.
    const Recorded expected = record(straightforward(), request, zonesAt);
    for (unsigned threads : {0u, 1u, 2u}) {
        const QString diff = difference(expected, record(engine(threads), request, zonesAt));
        if (!diff.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 thread(s): %2").arg(threads).arg(diff)));
    }
}

void EngineEquivalenceTest::zonesChangingDuringTheRun_data()
{
    QTest::addColumn<double>("lengthCm");
    QTest::addColumn<ZonesAt>("zonesAt");

    // Each reading differs from the one before: nothing guessed ahead holds.
    QTest::newRow("every centimetre another step") << 40.0 << ZonesAt([](int n) {
        // Indexed with n % 4. Neighbouring entries differ, including the fourth and the first, so
        // no two readings in a row are equal.
        const AccuracyZones cycle[] = {{0.1, 0.25}, {1.0, 1.0}, {0.0, 0.0}, {0.0, 1.0}};
        return cycle[n % 4];
    });
    // A ruler dragged once: the centimetres worked out ahead are all wrong.
    QTest::newRow("finer from centimetre 20 on") << 60.0 << ZonesAt([](int n) {
        // Readings 0 to 19 are the coarsest and every later reading is the finest.
        return n < 20 ? AccuracyZones{0.0, 0.0} : AccuracyZones{1.0, 1.0};
    });
    QTest::newRow("coarser from centimetre 3 on") << 100.0 << ZonesAt([](int n) {
        return n < 3 ? AccuracyZones{1.0, 1.0} : AccuracyZones{0.0, 0.0};
    });
    // Only the medium end moves, as when a reading meets a half-done drag.
    QTest::newRow("medium end moving") << 100.0 << ZonesAt([](int n) {
        // Readings 0, 7, 14 and so on set the medium end to 0.9; all others set it to 0.25.
        return AccuracyZones{0.1, n % 7 == 0 ? 0.9 : 0.25};
    });
}

void EngineEquivalenceTest::zonesChangingDuringTheRun()
{
    QFETCH(double, lengthCm);
    QFETCH(ZonesAt, zonesAt);
    // The frequency and side count stay fixed, so only the length and the zones vary.
    const RunRequest request{MouthRadius(150.0), lengthCm, 12};

    const Recorded expected = record(straightforward(), request, zonesAt);
    // Confirms the test's premise that the reference reads the zones once per whole centimetre.
    // For example, 40 cm gives 40 readings.
    QCOMPARE(expected.zoneReads, int(lengthCm));
    // Two threads are enough to let the engine work ahead of the row being delivered.
    const QString diff = difference(expected, record(engine(2), request, zonesAt));
    if (!diff.isEmpty())
        QFAIL(qPrintable(diff));
}

QTEST_GUILESS_MAIN(EngineEquivalenceTest)
#include "engine_equivalence_test.moc"
