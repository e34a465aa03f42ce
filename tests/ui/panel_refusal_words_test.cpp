// SPDX-License-Identifier: GPL-3.0-or-later
// The windows say why there is no panel in words of their own, which can be
// translated; untranslated they are the tool's words, figure for figure.

#include "geometry/panel_refusal.h"
#include "ui/panel_refusal_words.h"

#include <QTest>

using namespace flarenwood;

class PanelRefusalWordsTest : public QObject {
    Q_OBJECT

private slots:
    void sameWordsAsTheTool_data();
    void sameWordsAsTheTool();
    void windowsOwnWords();
};

void PanelRefusalWordsTest::sameWordsAsTheTool_data()
{
    QTest::addColumn<int>("units");
    QTest::newRow("cm") << int(UnitSystem::Metric);
    QTest::newRow("in") << int(UnitSystem::Inches);
}

// Every problem, with figures that show in each place a figure may stand:
// a length with two decimals, a huge one compact, an angle as typed, a
// count whole and one that wrapped from a negative.
void PanelRefusalWordsTest::sameWordsAsTheTool()
{
    QFETCH(int, units);
    const auto unit = static_cast<UnitSystem>(units);
    using P = PanelRefusal::Problem;
    for (int p = int(P::SidesOutOfRange); p <= int(P::TooManyKerfs); ++p) {
        const auto problem = static_cast<P>(p);
        if (problem == P::NoFrequency)
            continue;   // a window's own box: its words below
        for (const double length : {36.499311, 3e12}) {
            for (const std::uint32_t count : {10000u, 4294967290u}) {
                const PanelRefusal refusal = RefusePanel(problem, length, 20.1234567, count);
                const QString words = ui::PanelRefusalWords(refusal, unit);
                QCOMPARE(words, QString::fromStdString(PanelRefusalText(refusal, unit)));
                QVERIFY2(!words.isEmpty() && !words.contains(QLatin1Char('%')), qPrintable(words));
            }
        }
    }
}

void PanelRefusalWordsTest::windowsOwnWords()
{
    const PanelRefusal none = RefusePanel(PanelRefusal::Problem::NoFrequency);
    QCOMPARE(int(none.reason), int(PanelRefusal::Reason::UnusableFrequency));
    QCOMPARE(ui::PanelRefusalWords(none, UnitSystem::Metric), QStringLiteral("the Low freq box holds no frequency"));
    // The figures in the window's unit, as the tool gives them.
    const PanelRefusal thick = RefusePanel(PanelRefusal::Problem::BoardTooThick, 36.499311);
    QCOMPARE(ui::PanelRefusalWords(thick, UnitSystem::Inches),
             QStringLiteral("the board thickness must be less than the mouth radius (14.37 in)"));
}

QTEST_GUILESS_MAIN(PanelRefusalWordsTest)
#include "panel_refusal_words_test.moc"
