// SPDX-License-Identifier: GPL-3.0-or-later
#include "acousticswindow/acoustics_window.h"
#include "app/design_session.h"
#include "app/menu_wiring.h"
#include "design/design_file.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_menu.h"
#include "panelwindow/horn_side_view.h"
#include "panelwindow/panel_window.h"
#include "panelwindow/plates_group.h"
#include "common/file_bytes.h"
#include "common/find_control.h"
#include "common/main_window_driving.h"
#include "common/modal_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <QtTest>

#include <memory>

using namespace flarenwood;

namespace {

// A design away from the defaults in every input the windows have, and in
// those they do not have yet, which must come through untouched.
Design sampleDesign()
{
    Design d = DefaultDesign(UnitSystem::Inches);
    d.frequencyHz = 40.5;
    d.length = 90.25;
    d.sides = 8;
    d.zones = {0.2, 0.5};
    d.thickness = 0.47;
    // 2.5 cm given in inches (2.5 / 2.54), so the acoustics window's throat comes back as exactly
    // 2.5 cm; the long digits also check that the throat box shows the full value.
    d.throatRadius = 0.984251968503937;
    d.paper = "a3";
    d.minBendRadius = 39.5;
    d.kerfWidth = 0.12;
    d.kerfSkin = 0.08;
    d.mouthAngleDeg = 60;
    d.mouth = MouthModel::Free;
    // The third value is the one the acoustics window shows in its Bl box (15).
    d.driver = DriverParameters{6, 0.05, 15, 3, 0.03, 1.5, 40};
    d.voltage = 4;
    return d;
}

// What the window shows of the horn: enough to see that nothing changed.
struct Shown {
    QString frequency, length, sides, title;
    bool metric = true, modified = false;
    AccuracyZones zones;
    // With the defaulted comparison, two snapshots taken before and after an action check every
    // shown field at once.
    bool operator==(const Shown&) const = default;
};

} // namespace

class DesignSessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithTheDefaults();
    void openAppliesTheDesign_data();
    void openAppliesTheDesign();
    void openDuringARun();
    void changeMarksTheTitle();
    void boardBoxesGoIntoTheDesign();
    void acousticsBoxesGoIntoTheDesign();
    void keptProfilesDrawnBesideThePanel();
    void boardKeptExactThroughUnitSwitch();
    void saveClearsTheMark();
    void badFileChangesNothing_data();
    void badFileChangesNothing();
    void quitWithChangesAsks_data();
    void quitWithChangesAsks();
    void recentDesigns();
    void newDesign();

private:
    // Finds the action by object name; a missing one gives null, and callers use it without a
    // check.
    QAction* action(const char* name) const { return m_form->findChild<QAction*>(QLatin1String(name)); }
    QString writeDesign(const QString& name, const Design& d);
    Shown shown() const;

    std::unique_ptr<MainWindow> m_form;
    MenuWiring* m_wiring = nullptr;
    DesignSession* m_session = nullptr;
    // These are what the stubbed open and save dialogs return; a test sets them before it triggers
    // Open or Save As, and init clears them.
    QString m_openAnswer, m_saveAnswer;
    // m_asked records each file question in order, and m_problems records the text of each
    // reported problem.
    QStringList m_asked, m_problems;
    UnsavedChoice m_choice = UnsavedChoice::Cancel;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void DesignSessionTest::initTestCase()
{
    // The recent designs go to a settings file of the tests' own.
    QStandardPaths::setTestModeEnabled(true);
}

void DesignSessionTest::init()
{
    // Clearing the settings gives every test an empty recent list; startsWithTheDefaults expects
    // the recent menu disabled, and recentDesigns expects only its own files.
    QSettings(QStringLiteral("Flarenwood"), QStringLiteral("Flarenwood")).clear();
    // Replacing the pointer removes the previous test's directory, so each test writes into a
    // fresh one.
    m_dir = std::make_unique<QTemporaryDir>();
    m_asked.clear();
    m_problems.clear();
    m_openAnswer.clear();
    m_saveAnswer.clear();
    m_form = std::make_unique<MainWindow>();
    m_wiring = new MenuWiring(*m_form);
    // Only the file choosers and the problem box are stubbed. The unsaved-changes question stays a
    // real QMessageBox, which tests answer through WhenModalOpens.
    DesignDialogs dialogs = DesktopDesignDialogs();   // the real question box stays
    dialogs.openFileName = [this](QWidget*, const QString&) {
        m_asked << QStringLiteral("open");
        return m_openAnswer;
    };
    dialogs.saveFileName = [this](QWidget*, const QString& suggested) {
        // Only the file name of the suggestion is recorded, so saveClearsTheMark can check the
        // name the session proposes without depending on the folder.
        m_asked << QStringLiteral("save as ") + QFileInfo(suggested).fileName();
        return m_saveAnswer;
    };
    dialogs.problem = [this](QWidget*, const QString&, const QString& text) { m_problems << text; };
    // The session is built on the wiring, so the wiring must exist first.
    m_session = new DesignSession(*m_form, *m_wiring, dialogs);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void DesignSessionTest::cleanup()
{
    // Destroying the window here means the next init builds every window anew.
    m_form.reset();
}

QString DesignSessionTest::writeDesign(const QString& name, const Design& d)
{
    const QString path = m_dir->filePath(name);
    // Writes the design's own text form, so opening the file must give the same design back.
    writeFile(path, QByteArray::fromStdString(DesignText(d)));
    return path;
}

Shown DesignSessionTest::shown() const
{
    const MainWindow& f = *m_form;
    return {Find<QLineEdit>(f, "frequencyBox")->text(),  Find<QLineEdit>(f, "lengthBox")->text(),
            Find<QLineEdit>(f, "sidesBox")->text(),      f.windowTitle(),
            Find<QCheckBox>(f, "metricCheck")->isChecked(), f.isWindowModified(),
            f.zones()};
}

void DesignSessionTest::startsWithTheDefaults()
{
    // Unlike sampleDesign, this uses DefaultDesign() with no unit argument, the metric default
    // that newDesign also expects.
    QVERIFY(m_session->design() == DefaultDesign());
    // "[*]" is Qt's place for the modified mark; with no file yet, the title is the program name
    // alone.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Flarenwood[*]"));
    QVERIFY(!m_form->isWindowModified());
    // Ctrl+S is the design's now; the table keeps its item without keys.
    QCOMPARE(action("saveDesign")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(action("saveDesignAs")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QVERIFY(action("saveTableAs")->shortcut().isEmpty());
    // With the settings cleared in init there are no recent designs, and the menu is disabled.
    QVERIFY(!Find<QMenu>(*m_form, "recentMenu")->isEnabled());
}

void DesignSessionTest::openAppliesTheDesign_data()
{
    // The design must reach the panel window whether that window exists before the open or is made
    // after it.
    QTest::addColumn<bool>("panelFirst");
    QTest::newRow("panel window open") << true;
    QTest::newRow("panel window made later") << false;
}

void DesignSessionTest::openAppliesTheDesign()
{
    QFETCH(bool, panelFirst);
    if (panelFirst)
        m_wiring->showPanelWindow();
    const Design d = sampleDesign();
    m_openAnswer = writeDesign(QStringLiteral("bass horn.flarenwood"), d);
    // The shortcut goes through the Open action to the stubbed dialog, which returns m_openAnswer.
    QTest::keySequence(m_form.get(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(m_asked, QStringList{"open"});
    QVERIFY(m_problems.isEmpty());

    QCOMPARE(Find<QLineEdit>(*m_form, "frequencyBox")->text(), QStringLiteral("40.5"));
    QCOMPARE(Find<QLineEdit>(*m_form, "lengthBox")->text(), QStringLiteral("90.25"));
    QCOMPARE(Find<QLineEdit>(*m_form, "sidesBox")->text(), QStringLiteral("8"));
    QVERIFY(!Find<QCheckBox>(*m_form, "metricCheck")->isChecked());
    QCOMPARE(Find<QLabel>(*m_form, "lengthLabel")->text(), QStringLiteral("Length (\")"));
    QVERIFY(m_form->zones() == d.zones);
    // The ruler shows the zones as they are: a fifth, then three tenths.
    const int width = Find<QHeaderView>(*m_form, "accuracyRuler")->width();
    QVERIFY(std::abs(Find<QHeaderView>(*m_form, "accuracyRuler")->sectionSize(0) - width / 5) <= 1);
    QVERIFY(std::abs(Find<QHeaderView>(*m_form, "accuracyRuler")->sectionSize(1) - width * 3 / 10) <= 1);

    if (!panelFirst)
        m_wiring->showPanelWindow();
    const PanelWindow& panel = *m_wiring->panelWindow();
    QCOMPARE(Find<QLineEdit>(panel, "thicknessBox")->text(), QStringLiteral("0.47"));
    QCOMPARE(Find<QLineEdit>(panel, "throatBox")->text(), QStringLiteral("0.984251968503937"));
    QCOMPARE(panel.paper(), templ::Paper::A3);
    QCOMPARE(Find<QLineEdit>(panel, "bendBox")->text(), QStringLiteral("39.5"));
    QCOMPARE(Find<QLineEdit>(panel, "kerfWidthBox")->text(), QStringLiteral("0.12"));
    QCOMPARE(Find<QLineEdit>(panel, "kerfSkinBox")->text(), QStringLiteral("0.08"));
    QCOMPARE(Find<QLineEdit>(panel, "mouthAngleBox")->text(), QStringLiteral("60"));
    QVERIFY(panel.plan());
    QCOMPARE(panel.plan()->mouthAngleDeg, 60.0);
    // The plan works in centimetres: the design's 0.12 in becomes 0.12 × 2.54 = 0.3048 cm.
    QCOMPARE(panel.plan()->kerfWidthCm, 0.12 * 2.54);
    QCOMPARE(panel.hornInputs().units, UnitSystem::Inches);
    QCOMPARE(panel.plan()->frequencyHz, 40.5);

    // Once a file is named, the title is the file name, the modified mark, then the program name.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("bass horn.flarenwood[*] - Flarenwood"));
    QVERIFY(!m_form->isWindowModified());
    // Everything kept, the inputs no window has yet included.
    QVERIFY(m_session->design() == d);
}

void DesignSessionTest::openDuringARun()
{
    // The boxes and the unit switch are locked while a run goes: the run
    // stops, and the design comes in whole, unit included.
    setText(Find<QLineEdit>(*m_form, "lengthBox"), QStringLiteral("20000"));
    QTest::mouseClick(Find<QPushButton>(*m_form, "calculateButton"), Qt::LeftButton);
    QVERIFY(runningState(*m_form));
    QVERIFY(m_session->openFile(writeDesign(QStringLiteral("horn.flarenwood"), sampleDesign())));
    QVERIFY(idle(*m_form));
    QVERIFY(m_session->design() == sampleDesign());
    QVERIFY(!m_form->isWindowModified());
}

void DesignSessionTest::changeMarksTheTitle()
{
    m_session->openFile(writeDesign(QStringLiteral("horn.flarenwood"), sampleDesign()));
    QVERIFY(!m_form->isWindowModified());
    // Modification is judged by comparing with the opened design, not by a flag set on any edit;
    // typing the old value back clears the mark.
    setText(Find<QLineEdit>(*m_form, "sidesBox"), QStringLiteral("6"));
    QVERIFY(m_form->isWindowModified());
    // Back as it was: no change to save.
    setText(Find<QLineEdit>(*m_form, "sidesBox"), QStringLiteral("8"));
    QVERIFY(!m_form->isWindowModified());
    // The unit, the ruler and the panel window's inputs count too.
    QTest::mouseClick(Find<QCheckBox>(*m_form, "metricCheck"), Qt::LeftButton);
    QVERIFY(m_form->isWindowModified());
    QTest::mouseClick(Find<QCheckBox>(*m_form, "metricCheck"), Qt::LeftButton);
    QVERIFY(!m_form->isWindowModified());
    QHeaderView* ruler = Find<QHeaderView>(*m_form, "accuracyRuler");
    // Widening the first ruler section changes the zones, which counts as a change.
    ruler->resizeSection(0, ruler->sectionSize(0) + 10);
    QVERIFY(m_form->isWindowModified());
    // Reopening clears the mark so that the paper change alone sets it again.
    m_session->openFile(writeDesign(QStringLiteral("horn.flarenwood"), sampleDesign()));
    QVERIFY(!m_form->isWindowModified());
    m_wiring->showPanelWindow();
    QComboBox* paper = Find<QComboBox>(*m_wiring->panelWindow(), "paperBox");
    // Picks whichever index is not current, so the paper changes whatever the default is.
    paper->setCurrentIndex(paper->currentIndex() == 0 ? 1 : 0);
    QVERIFY(m_form->isWindowModified());
}

void DesignSessionTest::acousticsBoxesGoIntoTheDesign()
{
    // A design's mouth and driver fill the acoustics window when it is made;
    // what is typed there marks the title and is saved.
    QVERIFY(m_session->openFile(writeDesign(QStringLiteral("horn.flarenwood"), sampleDesign())));
    m_wiring->showAcousticsWindow();
    AcousticsWindow& acoustics = *m_wiring->acousticsWindow();
    QCOMPARE(acoustics.inputs().mouth, acoustics::MouthModel::Free);
    QCOMPARE(Find<QLineEdit>(acoustics, DriverBoxName(acoustics::DriverField::Bl))->text(), QStringLiteral("15"));
    QCOMPARE(Find<QLineEdit>(acoustics, DriverBoxName(acoustics::DriverField::Voltage))->text(), QStringLiteral("4"));
    QVERIFY(Find<QLineEdit>(acoustics, DriverBoxName(acoustics::DriverField::RearChamber))->text().isEmpty());
    QVERIFY(m_session->design() == sampleDesign());
    QVERIFY(!m_form->isWindowModified());
    // The horn is cut as the design says, with no panel window open.
    QVERIFY(!m_wiring->panelWindow());
    QCOMPARE(acoustics.horn().mouthAngleDeg, 60.0);
    QCOMPARE(acoustics.horn().throatRadiusCm.value_or(0.0), 2.5);
    // Another profile is the horn the acoustics compute and name.
    {
        // This is a copy of the current (tractrix) curve, taken to compare with the one computed
        // after the profile changes.
        const auto tractrix = acoustics.curve();
        Design exponential = sampleDesign();
        exponential.profile.kind = ProfileKind::Exponential;
        QVERIFY(m_session->openFile(writeDesign(QStringLiteral("exponential.flarenwood"), exponential)));
        QVERIFY(acoustics.horn().profile && acoustics.horn().profile->kind == ProfileKind::Exponential);
        QVERIFY2(acoustics.hornName().startsWith(QStringLiteral("exponential, fc 40.5 Hz")),
                 qPrintable(acoustics.hornName()));
        // The same number of points, but the first point's z differs, so the curve was recomputed
        // for the new horn.
        QCOMPARE(acoustics.curve().size(), tractrix.size());
        QVERIFY(acoustics.curve().front().z != tractrix.front().z);
        QVERIFY(m_session->openFile(writeDesign(QStringLiteral("horn.flarenwood"), sampleDesign())));
        // Going back to the sample design leaves the horn with no profile set.
        QVERIFY(!acoustics.horn().profile);
    }

    setText(Find<QLineEdit>(acoustics, DriverBoxName(acoustics::DriverField::ThroatChamber)), QStringLiteral("10"));
    QVERIFY(m_form->isWindowModified());
    QComboBox* mouth = Find<QComboBox>(acoustics, "mouthBox");
    mouth->setCurrentIndex(mouth->findData(QStringLiteral("baffle")));
    Design expected = sampleDesign();
    expected.throatChamberCm3 = 10;
    expected.mouth = MouthModel::Baffle;
    QVERIFY(m_session->design() == expected);
    QVERIFY(m_session->save());
    // Reads back from the path the session saved to, so the saved file must hold the typed chamber
    // and mouth.
    const DesignReading back = ReadDesignFile(m_session->filePath().toStdString());
    QVERIFY(back.design && *back.design == expected);

    // A driver short of a parameter is no driver.
    setText(Find<QLineEdit>(acoustics, DriverBoxName(acoustics::DriverField::Sd)), QString());
    QVERIFY(!m_session->design().driver);
}

void DesignSessionTest::keptProfilesDrawnBesideThePanel()
{
    // A tractrix and an exponential of one cut-off, throat and length kept
    // in the acoustics window: the panel window's side view draws both
    // round profiles, each where its closed form puts it.
    QVERIFY(m_session->openFile(writeDesign(QStringLiteral("horn.flarenwood"), sampleDesign())));
    m_wiring->showAcousticsWindow();
    AcousticsWindow& acoustics = *m_wiring->acousticsWindow();
    // Three keeps in all: the tractrix twice and the exponential once. The side view draws two
    // profiles, because the duplicate tractrix is drawn once.
    QVERIFY(acoustics.keepForComparison());
    QVERIFY(acoustics.keepForComparison()); // the same horn again is drawn once
    Design exponential = sampleDesign();
    exponential.profile.kind = ProfileKind::Exponential;
    QVERIFY(m_session->openFile(writeDesign(QStringLiteral("exponential.flarenwood"), exponential)));
    QVERIFY(acoustics.keepForComparison());
    m_wiring->showPanelWindow();
    PanelWindow& panel = *m_wiring->panelWindow();
    const auto& drawn = Find<HornSideView>(panel, "sideView")->comparedProfiles();
    QCOMPARE(drawn.size(), std::size_t(2));
    QVERIFY2(drawn[0].name.startsWith(QStringLiteral("tractrix, fc 40.5 Hz")), qPrintable(drawn[0].name));
    QVERIFY2(drawn[1].name.startsWith(QStringLiteral("exponential, fc 40.5 Hz")), qPrintable(drawn[1].name));

    // 90.25 in × 2.54 = 229.235 cm.
    const double lengthCm = 90.25 * 2.54;
    // x0 = c / (2π fc) with c = 34400 cm/s: 34400 / (2π × 40.5) ≈ 135.2 cm.
    const double x0 = 34400.0 / (2.0 * M_PI * 40.5); // also the tractrix's mouth radius
    for (const auto& c : drawn) {
        QVERIFY(c.r.size() > 100);
        // Both profiles run from x = 0 to the full length, so the two curves share one axis.
        QCOMPARE(c.r.front().x(), 0.0);
        QVERIFY(std::abs(c.r.back().x() - lengthCm) < 1e-9);
    }
    for (const QPointF& q : drawn[0].r) {
        // x from the mouth of the tractrix through r, with a = x0.
        const double w = std::sqrt(std::max(0.0, x0 * x0 - q.y() * q.y()));
        const double x = x0 * std::log((x0 + w) / q.y()) - w;
        // The allowed error, 1e-6 × x0, is about 1.4e-4 cm.
        QVERIFY2(std::abs(x - q.x()) < 1e-6 * x0, qPrintable(QStringLiteral("tractrix at x %1").arg(q.x())));
    }
    for (const QPointF& q : drawn[1].r) {
        // The throat (2.5 cm) is at x = length and the mouth is at x = 0: r(0) = 2.5 × e^(229.235
        // / 135.2) ≈ 13.6 cm.
        const double r = 2.5 * std::exp((lengthCm - q.x()) / x0);
        QVERIFY2(std::abs(r - q.y()) < 1e-9 * r, qPrintable(QStringLiteral("exponential at x %1").arg(q.x())));
    }

    // Unticked, the view draws its own horn alone; removed, a profile goes.
    QCheckBox* box = Find<QCheckBox>(panel, "comparedBox");
    QVERIFY(box->isEnabled());
    box->setChecked(false);
    QVERIFY(Find<HornSideView>(panel, "sideView")->comparedProfiles().empty());
    box->setChecked(true);
    // Index 2 is the exponential, which leaves the tractrix. The tractrix is kept twice, so it
    // needs two removals before the view is empty.
    acoustics.removeKept(2);
    QCOMPARE(Find<HornSideView>(panel, "sideView")->comparedProfiles().size(), std::size_t(1));
    acoustics.removeKept(0);
    acoustics.removeKept(0);
    QVERIFY(Find<HornSideView>(panel, "sideView")->comparedProfiles().empty());
    // With nothing kept, the compare box is disabled.
    QVERIFY(!box->isEnabled());
}

void DesignSessionTest::boardKeptExactThroughUnitSwitch()
{
    // After a change of unit the board's box shows 0.71 in; the design keeps
    // the board the window uses, not the rounded text.
    m_wiring->showPanelWindow();
    PanelWindow& panel = *m_wiring->panelWindow();
    QVERIFY(Find<QCheckBox>(*m_form, "metricCheck")->isChecked());
    setText(Find<QLineEdit>(panel, "thicknessBox"), QStringLiteral("1.8"));
    QTest::mouseClick(Find<QCheckBox>(*m_form, "metricCheck"), Qt::LeftButton);
    // 1.8 cm / 2.54 = 0.70866 in, shown rounded to 0.71.
    QCOMPARE(Find<QLineEdit>(panel, "thicknessBox")->text(), QStringLiteral("0.71"));
    m_saveAnswer = m_dir->filePath(QStringLiteral("board.flarenwood"));
    action("saveDesignAs")->trigger();
    QVERIFY(QFileInfo::exists(m_saveAnswer));

    // New first, so the board comes only from the saved file when it is opened.
    action("newDesign")->trigger();
    QVERIFY(m_session->openFile(m_saveAnswer));
    QTest::mouseClick(Find<QCheckBox>(*m_form, "metricCheck"), Qt::LeftButton);
    QCOMPARE(Find<QLineEdit>(panel, "thicknessBox")->text(), QStringLiteral("1.8"));
    QVERIFY(panel.plan());
    // Through inches and back: 1.8 to the last bits of a double, where the
    // rounded 0.71 in would give 1.8034 cm.
    QVERIFY2(std::abs(panel.plan()->thicknessCm - 1.8) < 1e-12,
             qPrintable(QString::number(panel.plan()->thicknessCm, 'g', 17)));
}

void DesignSessionTest::boardBoxesGoIntoTheDesign()
{
    // The bending boxes and the plate margin: typed in the panel window, saved, and back in the boxes after New and
    // Open; a box the window sets aside counts as empty.
    m_wiring->showPanelWindow();
    const PanelWindow& panel = *m_wiring->panelWindow();
    auto* marginBox = Find<QLineEdit>(panel, "marginBox");
    setText(Find<QLineEdit>(panel, "thicknessBox"), QStringLiteral("1.2"));
    setText(Find<QLineEdit>(panel, "bendBox"), QStringLiteral("100"));
    QVERIFY(m_form->isWindowModified());
    setText(Find<QLineEdit>(panel, "kerfWidthBox"), QStringLiteral("0.3"));
    setText(Find<QLineEdit>(panel, "kerfSkinBox"), QStringLiteral("0.2"));
    setText(Find<QLineEdit>(panel, "mouthAngleBox"), QStringLiteral("95"));
    // mouthAngleDeg stays at the default, because the 95 typed above is a value the window sets
    // aside and the design takes as empty; the 62.5 below is kept.
    Design expected = DefaultDesign();
    expected.thickness = 1.2;
    expected.minBendRadius = 100;
    expected.kerfWidth = 0.3;
    expected.kerfSkin = 0.2;
    QVERIFY(m_session->design() == expected);
    setText(Find<QLineEdit>(panel, "mouthAngleBox"), QStringLiteral("62.5"));
    expected.mouthAngleDeg = 62.5;
    QVERIFY(m_session->design() == expected);
    setText(marginBox, QStringLiteral("4.5"));
    expected.plateMargin = 4.5;
    QVERIFY(m_session->design() == expected);

    m_saveAnswer = m_dir->filePath(QStringLiteral("midrange.flarenwood"));
    // The design has no name yet, so save asks through the stubbed dialog, which returns
    // m_saveAnswer.
    QVERIFY(m_session->save());
    QVERIFY(!m_form->isWindowModified());
    const DesignReading back = ReadDesignFile(m_saveAnswer.toStdString());
    QVERIFY(back.design && *back.design == expected);

    // Nothing changed since the save, so New asks nothing and succeeds.
    QVERIFY(m_session->newDesign());
    // New leaves these boxes empty rather than filling in values.
    for (const char* name : {"bendBox", "kerfWidthBox", "kerfSkinBox", "mouthAngleBox", "marginBox"}) {
        const QLineEdit* box = Find<QLineEdit>(panel, name);
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    }
    QVERIFY(m_session->openFile(m_saveAnswer));
    QCOMPARE(Find<QLineEdit>(panel, "bendBox")->text(), QStringLiteral("100"));
    QCOMPARE(Find<QLineEdit>(panel, "kerfWidthBox")->text(), QStringLiteral("0.3"));
    QCOMPARE(Find<QLineEdit>(panel, "kerfSkinBox")->text(), QStringLiteral("0.2"));
    QCOMPARE(Find<QLineEdit>(panel, "mouthAngleBox")->text(), QStringLiteral("62.5"));
    QCOMPARE(marginBox->text(), QStringLiteral("4.5"));
    // The panel shown is cut and kerfed as the design says.
    QTRY_VERIFY(m_wiring->panelWindow()->plan());
    QCOMPARE(m_wiring->panelWindow()->plan()->mouthAngleDeg, 62.5);
    // The design is metric, so the kerf reaches the plan as typed, 0.3 cm.
    QCOMPARE(m_wiring->panelWindow()->plan()->kerfWidthCm, 0.3);
    QVERIFY(!m_form->isWindowModified());
}

void DesignSessionTest::saveClearsTheMark()
{
    const QString path = writeDesign(QStringLiteral("horn.flarenwood"), sampleDesign());
    m_session->openFile(path);
    setText(Find<QLineEdit>(*m_form, "frequencyBox"), QStringLiteral("63.125"));
    QVERIFY(m_form->isWindowModified());
    QTest::keySequence(m_form.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(m_asked.isEmpty());     // it has a name: no question
    QVERIFY(!m_form->isWindowModified());
    Design expected = sampleDesign();
    expected.frequencyHz = 63.125;
    // Save writes exactly the text form of the design, byte for byte.
    QCOMPARE(fileBytes(path), QByteArray::fromStdString(DesignText(expected)));

    // A design not saved yet asks where, and then carries the name.
    QVERIFY(m_session->newDesign());
    setText(Find<QLineEdit>(*m_form, "frequencyBox"), QStringLiteral("300"));
    // The answer has no extension; the read below shows that the save appends ".flarenwood".
    m_saveAnswer = m_dir->filePath(QStringLiteral("midrange"));
    QTest::keySequence(m_form.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The suggested name is built from the design: 300 Hz and the default 12 sides give
    // "horn-300hz-12-sides.flarenwood".
    QCOMPARE(m_asked, QStringList{"save as horn-300hz-12-sides.flarenwood"});
    QCOMPARE(m_form->windowTitle(), QStringLiteral("midrange.flarenwood[*] - Flarenwood"));
    QVERIFY(!m_form->isWindowModified());
    const DesignReading back = ReadDesignFile((m_saveAnswer + QStringLiteral(".flarenwood")).toStdString());
    QVERIFY(back.design);
    QCOMPARE(back.design->frequencyHz, 300.0);

    // A save that fails says so and keeps the mark.
    setText(Find<QLineEdit>(*m_form, "frequencyBox"), QStringLiteral("301"));
    // The folder does not exist, so writing fails.
    m_saveAnswer = m_dir->filePath(QStringLiteral("no/such/folder/horn.flarenwood"));
    QTest::keySequence(m_form.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(m_problems.size(), 1);
    QVERIFY(m_problems.first().startsWith(QStringLiteral("The design was not saved: cannot write ")));
    QVERIFY(m_form->isWindowModified());
    // The failed save keeps the previous name in the title.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("midrange.flarenwood[*] - Flarenwood"));
}

void DesignSessionTest::badFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    // The input is 29 characters long, so column 30 is just past its end, where the reader still
    // expects more of the object.
    QTest::newRow("broken") << QByteArray("{\"format\": 1, \"frequency\": 40")
                            << "not a design file: not JSON (line 1, column 30: expected ',' or '}')";
    QTest::newRow("foreign") << QByteArray(R"({"frequency": 40, "rows": []})")
                             << "format: missing: this is not a Flarenwood design";
    QTest::newRow("newer") << QByteArray(R"({"format": 3, "frequency": 40})")
                           << "format: format 3 is newer than this program reads (2)";
    // 4294967295 is the largest unsigned 32-bit value; -8 is below the lower bound of 1.
    QTest::newRow("bad field") << QByteArray(R"({"format": 1, "frequency": 40, "units": "in", "sides": -8})")
                               << "sides: expected a whole number from 1 to 4294967295, got -8";
}

void DesignSessionTest::badFileChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    const QString good = writeDesign(QStringLiteral("good.flarenwood"), sampleDesign());
    QVERIFY(m_session->openFile(good));
    m_wiring->showPanelWindow();
    // The edit marks the design as modified, so Open must first ask whether to discard it.
    setText(Find<QLineEdit>(*m_form, "lengthBox"), QStringLiteral("77"));
    const Shown before = shown();
    const Design design = m_session->design();
    QVERIFY(before.modified);

    const QString bad = m_dir->filePath(QStringLiteral("bad.flarenwood"));
    writeFile(bad, content);
    m_openAnswer = bad;
    // Discard: the question comes first, the file after it.
    WhenModalOpens(this, [](QWidget* w) {
        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Discard)->click();
    });
    action("openDesign")->trigger();
    // The problem is the path, " was not opened: ", then the reader's own message.
    QCOMPARE(m_problems, QStringList{bad + QStringLiteral(" was not opened: ") + problem});
    QVERIFY(shown() == before);
    QVERIFY(m_session->design() == design);
    // The session keeps the good file's absolute path, so a later Save still goes there.
    QCOMPARE(m_session->filePath(), QFileInfo(good).absoluteFilePath());
    // The panel window still shows the good design's board.
    QCOMPARE(Find<QLineEdit>(*m_wiring->panelWindow(), "thicknessBox")->text(), QStringLiteral("0.47"));
}

void DesignSessionTest::quitWithChangesAsks_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("closed");
    // The button is kept as an int in the data table and cast back when clicked.
    QTest::newRow("Cancel") << static_cast<int>(QMessageBox::Cancel) << false;
    QTest::newRow("Discard") << static_cast<int>(QMessageBox::Discard) << true;
    QTest::newRow("Save") << static_cast<int>(QMessageBox::Save) << true;
}

void DesignSessionTest::quitWithChangesAsks()
{
    QFETCH(int, button);
    QFETCH(bool, closed);
    const QString path = writeDesign(QStringLiteral("horn.flarenwood"), sampleDesign());
    QVERIFY(m_session->openFile(path));
    setText(Find<QLineEdit>(*m_form, "sidesBox"), QStringLiteral("10"));

    QString asked;
    // A modal that is not a message box has its object name recorded and is closed, so the test
    // cannot hang and the text comparison fails instead.
    WhenModalOpens(this, [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        asked = box ? box->text() : w->objectName();
        if (box)
            box->button(static_cast<QMessageBox::StandardButton>(button))->click();
        else
            w->close();
    });
    QTest::keySequence(m_form.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(asked, QStringLiteral("Save the changes to horn.flarenwood?"));
    QCOMPARE(m_form->isVisible(), !closed);
    const DesignReading onDisk = ReadDesignFile(path.toStdString());
    QVERIFY(onDisk.design);
    // Only Save writes the 10 sides; Cancel and Discard leave the 8 that were opened.
    QCOMPARE(onDisk.design->sides, button == QMessageBox::Save ? 10u : 8u);
    if (!closed)
        QVERIFY(m_form->isWindowModified());
}

void DesignSessionTest::recentDesigns()
{
    // The last five, the latest first, each once.
    QStringList paths;
    // Seven files, opened horn1 to horn7, give horn7, horn6, horn5, horn4, horn3. Opening horn5
    // again moves it to the front instead of adding it twice.
    for (int i = 1; i <= 7; ++i)
        paths << writeDesign(QStringLiteral("horn%1.flarenwood").arg(i), sampleDesign());
    for (const QString& p : paths)
        QVERIFY(m_session->openFile(p));
    QVERIFY(m_session->openFile(paths[4]));
    const QStringList expected{paths[4], paths[6], paths[5], paths[3], paths[2]};
    QCOMPARE(m_session->recentDesigns(), expected);
    QMenu* recent = Find<QMenu>(*m_form, "recentMenu");
    QVERIFY(recent->isEnabled());
    QCOMPARE(recent->actions().size(), 5);
    // Each item is a mnemonic number and the file name without its folder.
    QCOMPARE(recent->actions().at(1)->text(), QStringLiteral("&2 horn7.flarenwood"));

    // Chosen from the menu it opens; a file gone since leaves the list.
    setText(Find<QLineEdit>(*m_form, "frequencyBox"), QStringLiteral("99"));
    m_session->save();
    recent->actions().at(1)->trigger();
    QCOMPARE(m_session->filePath(), paths[6]);
    QCOMPARE(Find<QLineEdit>(*m_form, "frequencyBox")->text(), QStringLiteral("40.5"));
    // After horn7 is opened, the list is horn7, horn5, horn6, horn4, horn3, so item 2 is horn6,
    // the file deleted here.
    QVERIFY(QFile::remove(paths[5]));
    Find<QMenu>(*m_form, "recentMenu")->actions().at(2)->trigger();
    QCOMPARE(m_problems.size(), 1);
    QCOMPARE(m_session->filePath(), paths[6]);
    QVERIFY(!m_session->recentDesigns().contains(paths[5]));
    // The missing file was dropped, leaving four items.
    QCOMPARE(Find<QMenu>(*m_form, "recentMenu")->actions().size(), 4);
}

void DesignSessionTest::newDesign()
{
    m_wiring->showPanelWindow();
    QVERIFY(m_session->openFile(writeDesign(QStringLiteral("horn.flarenwood"), sampleDesign())));
    // Nothing was changed after the open, so New asks no question.
    QTest::keySequence(m_form.get(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QVERIFY(m_session->design() == DefaultDesign());
    QVERIFY(Find<QCheckBox>(*m_form, "metricCheck")->isChecked());
    // The metric default frequency is 150.
    QCOMPARE(Find<QLineEdit>(*m_form, "frequencyBox")->text(), QStringLiteral("150"));
    // New empties the panel window's board boxes instead of keeping the previous design's values.
    QVERIFY(Find<QLineEdit>(*m_wiring->panelWindow(), "thicknessBox")->text().isEmpty());
    QVERIFY(Find<QLineEdit>(*m_wiring->panelWindow(), "throatBox")->text().isEmpty());
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Flarenwood[*]"));
    QVERIFY(!m_form->isWindowModified());
    QVERIFY(m_session->filePath().isEmpty());
}

QTEST_MAIN(DesignSessionTest)
#include "design_session_test.moc"
