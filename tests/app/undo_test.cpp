// SPDX-License-Identifier: GPL-3.0-or-later
// One design under every window: an edit in any window is one step of one
// history, and undo and redo give back the boxes, the drawings and the
// files byte for byte.
#include "acousticswindow/acoustics_window.h"
#include "app/design_document.h"
#include "app/design_session.h"
#include "app/menu_wiring.h"
#include "mainwindow/main_window.h"
#include "panelwindow/panel_window.h"
#include "common/file_bytes.h"
#include "common/find_control.h"
#include "common/main_window_driving.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace flarenwood;

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyWindowUndoesAndRedoes_data();
    void everyWindowUndoesAndRedoes();
    void typingIsOneStepUntilTheFocusLeaves();
    void unitSwitchUndoesExactly();
    void undoToTheSavedDesignClearsTheMark();
    void newAndOpenClearTheHistory();
    void ctrlZInABoxUndoesTheDesign();

private:
    QAction* action(const char* name) const { return m_form->findChild<QAction*>(QLatin1String(name)); }
    QUndoStack& steps() const { return m_wiring->document().undoStack(); }
    // The panel's SVG and DXF templates as written now.
    QByteArray templates();

    std::unique_ptr<MainWindow> m_form;
    MenuWiring* m_wiring = nullptr;
    DesignSession* m_session = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_exportPath;
    int m_exports = 0;
};

void UndoTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void UndoTest::init()
{
    QSettings(QStringLiteral("Flarenwood"), QStringLiteral("Flarenwood")).clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_form = std::make_unique<MainWindow>();
    MenuDialogs menuDialogs = DesktopMenuDialogs();
    menuDialogs.panel.saveFileName = [this](QWidget*, const QString&, const QString&, const QString&,
                                            const QString& suffix) {
        m_exportPath = m_dir->filePath(QStringLiteral("t%1.%2").arg(++m_exports).arg(suffix));
        return m_exportPath;
    };
    m_wiring = new MenuWiring(*m_form, menuDialogs);
    DesignDialogs dialogs;
    dialogs.saveFileName = [this](QWidget*, const QString&) { return m_dir->filePath(QStringLiteral("h.flarenwood")); };
    dialogs.askToSave = [](QWidget*, const QString&) { return UnsavedChoice::Discard; };
    m_session = new DesignSession(*m_form, *m_wiring, dialogs);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_wiring->showPanelWindow();
    m_wiring->showAcousticsWindow();
}

void UndoTest::cleanup()
{
    m_form.reset();
}

QByteArray UndoTest::templates()
{
    PanelWindow& panel = *m_wiring->panelWindow();
    QByteArray all;
    for (auto format : {templ::TemplateFormat::Svg, templ::TemplateFormat::Dxf}) {
        if (!panel.exportTemplate(format))
            return QByteArrayLiteral("no template");
        all += fileBytes(m_exportPath);
    }
    return all;
}

void UndoTest::everyWindowUndoesAndRedoes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("item");
    QTest::newRow("main window") << "main" << "frequencyBox" << "80" << "Undo Low freq";
    QTest::newRow("panel window") << "panel" << "thicknessBox" << "1,8" << "Undo Board thickness";
    QTest::newRow("panel window's bending") << "panel" << "mouthAngleBox" << "60" << "Undo Wall angle at the start";
    QTest::newRow("acoustics window") << "acoustics" << "throatChamberBox" << "12" << "Undo Throat chamber";
}

void UndoTest::everyWindowUndoesAndRedoes()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, item);
    QWidget* owner = window == QLatin1String("main")        ? static_cast<QWidget*>(m_form.get())
                     : window == QLatin1String("panel")     ? static_cast<QWidget*>(m_wiring->panelWindow())
                                                            : static_cast<QWidget*>(m_wiring->acousticsWindow());
    QLineEdit* edit = Find<QLineEdit>(*owner, qPrintable(box));
    const QString before = edit->text();
    const QByteArray templatesBefore = templates();
    const auto curveBefore = m_wiring->acousticsWindow()->curve();

    setText(edit, typed);
    QVERIFY(m_form->isWindowModified());
    QCOMPARE(steps().count(), 1);
    QCOMPARE(action("undo")->text().remove(QLatin1Char('&')), item);
    const QByteArray templatesAfter = templates();
    QVERIFY(templatesAfter != templatesBefore || box == QLatin1String("throatChamberBox"));

    action("undo")->trigger();
    QCOMPARE(edit->text(), before);
    QVERIFY(!m_form->isWindowModified());
    QCOMPARE(templates(), templatesBefore);
    QCOMPARE(m_wiring->acousticsWindow()->curve().size(), curveBefore.size());
    for (std::size_t i = 0; i < curveBefore.size(); ++i)
        QCOMPARE(m_wiring->acousticsWindow()->curve()[i].z, curveBefore[i].z);

    action("redo")->trigger();
    QCOMPARE(edit->text(), typed);
    QVERIFY(m_form->isWindowModified());
    QCOMPARE(templates(), templatesAfter);
}

void UndoTest::typingIsOneStepUntilTheFocusLeaves()
{
    QLineEdit* thickness = Find<QLineEdit>(*m_wiring->panelWindow(), "thicknessBox");
    QTest::keyClicks(thickness, QStringLiteral("1.25"));
    QCOMPARE(steps().count(), 1);
    // Another box is another step.
    QTest::keyClicks(Find<QLineEdit>(*m_wiring->panelWindow(), "throatBox"), QStringLiteral("3"));
    QCOMPARE(steps().count(), 2);
    // Back in the first box after the focus left it: a step of its own.
    m_wiring->document().endTyping();
    QTest::keyClicks(thickness, QStringLiteral("5"));
    QCOMPARE(steps().count(), 3);
    action("undo")->trigger();
    QCOMPARE(thickness->text(), QStringLiteral("1.25"));
    action("undo")->trigger();
    action("undo")->trigger();
    QCOMPARE(thickness->text(), QString());
    QVERIFY(!action("undo")->isEnabled());
}

void UndoTest::unitSwitchUndoesExactly()
{
    PanelWindow& panel = *m_wiring->panelWindow();
    QLineEdit* thickness = Find<QLineEdit>(panel, "thicknessBox");
    setText(thickness, QStringLiteral("1.8"));
    QTest::mouseClick(Find<QCheckBox>(*m_form, "metricCheck"), Qt::LeftButton);
    QCOMPARE(thickness->text(), QStringLiteral("0.71"));
    QCOMPARE(action("undo")->text().remove(QLatin1Char('&')), QStringLiteral("Undo Unit"));
    const double inInches = m_wiring->document().design().thickness;
    QCOMPARE(inInches, 1.8 / 2.54);
    action("undo")->trigger();
    QVERIFY(Find<QCheckBox>(*m_form, "metricCheck")->isChecked());
    QCOMPARE(thickness->text(), QStringLiteral("1.8"));
    QVERIFY(panel.plan());
    QCOMPARE(panel.plan()->thicknessCm, 1.8);
    action("redo")->trigger();
    QVERIFY(!Find<QCheckBox>(*m_form, "metricCheck")->isChecked());
    QCOMPARE(thickness->text(), QStringLiteral("0.71"));
    QCOMPARE(m_wiring->document().design().thickness, inInches);
}

void UndoTest::undoToTheSavedDesignClearsTheMark()
{
    QLineEdit* sides = Find<QLineEdit>(*m_form, "sidesBox");
    setText(sides, QStringLiteral("8"));
    QVERIFY(m_session->saveAs());
    QVERIFY(!m_form->isWindowModified());
    setText(Find<QLineEdit>(*m_wiring->panelWindow(), "bendBox"), QStringLiteral("40"));
    QVERIFY(m_form->isWindowModified());
    action("undo")->trigger();
    QVERIFY(!m_form->isWindowModified());
    // Further back than the file: changed again.
    action("undo")->trigger();
    QCOMPARE(sides->text(), QStringLiteral("12"));
    QVERIFY(m_form->isWindowModified());
    action("redo")->trigger();
    QVERIFY(!m_form->isWindowModified());
}

void UndoTest::newAndOpenClearTheHistory()
{
    setText(Find<QLineEdit>(*m_form, "lengthBox"), QStringLiteral("90"));
    QVERIFY(m_session->saveAs());
    setText(Find<QLineEdit>(*m_form, "lengthBox"), QStringLiteral("70"));
    QVERIFY(steps().canUndo());
    QVERIFY(m_session->openFile(m_dir->filePath(QStringLiteral("h.flarenwood"))));
    QVERIFY(!steps().canUndo());
    QCOMPARE(Find<QLineEdit>(*m_form, "lengthBox")->text(), QStringLiteral("90"));
    setText(Find<QLineEdit>(*m_form, "lengthBox"), QStringLiteral("70"));
    QVERIFY(m_session->newDesign());
    QVERIFY(!steps().canUndo() && !steps().canRedo());
    QCOMPARE(Find<QLineEdit>(*m_form, "lengthBox")->text(), QStringLiteral("100"));
}

void UndoTest::ctrlZInABoxUndoesTheDesign()
{
    // The box's own history would take back the last keystroke only, and
    // then nothing: the keys belong to the design's history, in every window.
    QLineEdit* thickness = Find<QLineEdit>(*m_wiring->panelWindow(), "thicknessBox");
    QLineEdit* throat = Find<QLineEdit>(*m_wiring->panelWindow(), "throatBox");
    QTest::keyClicks(thickness, QStringLiteral("2"));
    QTest::keyClicks(throat, QStringLiteral("3"));
    m_wiring->panelWindow()->activateWindow();
    throat->setFocus();
    QTest::keyClick(throat, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(throat, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(throat->text(), QString());
    QCOMPARE(thickness->text(), QString());
    QTest::keyClick(throat, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(thickness->text(), QStringLiteral("2"));
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
