// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_wiring.h"
#include "app/window_buttons.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_menu.h"
#include "mainwindow/main_window_template.h"
#include "panelwindow/panel_window.h"
#include "results/results_window.h"
#include "results/results_model.h"
#include "common/default_horn.h"
#include "common/find_control.h"
#include "common/main_window_driving.h"
#include "common/modal_window.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QHeaderView>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

using namespace flarenwood;

namespace {

constexpr int kRunTimeout = 60000;

// The default horn's rows as a table file: the worked cells, joined.
QByteArray workedLine(const DefaultHornRow& row, char separator)
{
    return QByteArray(row.cells).replace(' ', separator) + '\n';
}

} // namespace

class MenuTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void barAboveTheControls();
    void accessKeysAreDistinct();
    void itemsDoWhatTheySay_data();
    void itemsDoWhatTheySay();
    void nothingActsBehindAModalWindow();
    void panelWindowIsKeptAndRaised();
    void panelWindowFollowsTheBoxes();
    void panelWindowMakesNoPhantomHorn_data();
    void panelWindowMakesNoPhantomHorn();
    void panelWindowFollowsTheRuler();
    void saveTableAs_data();
    void saveTableAs();
    void saveTableFails();

private:
    void runDefaultHorn();
    QAction* action(const char* name) const { return m_form->findChild<QAction*>(QLatin1String(name)); }

    std::unique_ptr<MainWindow> m_form;
    MenuWiring* m_wiring = nullptr;
    QStringList m_asked;                       // the dialogs asked, in order
    std::optional<TableFileChoice> m_tableAnswer;
    QStringList m_problems;
    QTemporaryDir m_dir;
};

void MenuTest::init()
{
    m_asked.clear();
    m_problems.clear();
    m_tableAnswer.reset();
    m_form = std::make_unique<MainWindow>();
    MenuDialogs dialogs;
    dialogs.saveTable = [this](QWidget*) {
        m_asked << QStringLiteral("save table");
        return m_tableAnswer;
    };
    dialogs.problem = [this](QWidget*, const QString& text) { m_problems << text; };
    dialogs.panel.saveFileName = [this](QWidget*, const QString& caption, const QString&, const QString&,
                                        const QString&) {
        m_asked << caption;
        return QString();
    };
    dialogs.panel.print = [this](QWidget*, QPrinter&, int) {
        m_asked << QStringLiteral("print");
        return false;
    };
    ConnectWindowButtons(*m_form);
    m_wiring = new MenuWiring(*m_form, dialogs);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void MenuTest::cleanup()
{
    m_form.reset();
}

void MenuTest::runDefaultHorn()
{
    QTest::mouseClick(Find<QPushButton>(*m_form, "calculateButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->running(), kRunTimeout);
}

void MenuTest::barAboveTheControls()
{
    // The controls keep their template places, all moved down by the bar.
    const MainWindow& f = *m_form;
    const QMenuBar* bar = Find<QMenuBar>(f, "menuBar");
    QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(bar->width(), f.width());
    const int h = bar->height();
    QVERIFY(h > 0);
    const ui::DialogUnits units(f.font());
    const QSize client = units.toPixels(kMainWindowRect.w, kMainWindowRect.h);
    QCOMPARE(f.size(), client + QSize(0, h));
    for (const ui::ControlTemplate& c : kMainWindowControls) {
        const auto* w = f.findChild<QWidget*>(QLatin1String(c.name));
        QVERIFY2(w, c.name);
        const QPoint inWindow = w->mapTo(&f, QPoint(0, 0));
        QCOMPARE(inWindow.y(), units.toPixelsY(c.rect.y) + h);
        QCOMPARE(inWindow.x(), units.toPixelsX(c.rect.x));
    }
}

// Alt and a letter picks one item: two items of a menu on the same letter
// would make the key step between them and pick neither.
void MenuTest::accessKeysAreDistinct()
{
    const QMenuBar* bar = Find<QMenuBar>(*m_form, "menuBar");
    for (const QAction* top : bar->actions()) {
        QVERIFY(top->menu());
        QSet<QChar> keys;
        for (const QAction* item : top->menu()->actions()) {
            const QString text = item->text();
            const qsizetype amp = text.indexOf(u'&');
            if (item->isSeparator() || amp < 0 || amp + 1 >= text.size())
                continue;
            const QChar key = text.at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(top->text() + QStringLiteral(": ") + text));
            keys.insert(key);
        }
    }
}

void MenuTest::itemsDoWhatTheySay_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("keys");      // empty: chosen from the menu
    QTest::addColumn<QString>("opens");          // a modal window's objectName, or what else happens
    QTest::newRow("Definition of Terms, F1") << "terms" << QKeySequence(Qt::Key_F1) << "TermsWindow";
    QTest::newRow("Definition of Terms, menu") << "terms" << QKeySequence() << "TermsWindow";
    QTest::newRow("Comments") << "comments" << QKeySequence() << "CommentsWindow";
    QTest::newRow("Pictures") << "pictures" << QKeySequence() << "PicturesWindow";
    QTest::newRow("Info") << "info" << QKeySequence() << "InfoWindow";
    QTest::newRow("Panel, Ctrl+T") << "panel" << QKeySequence(Qt::CTRL | Qt::Key_T) << "panel window";
    QTest::newRow("Panel, menu") << "panel" << QKeySequence() << "panel window";
    QTest::newRow("Print Panel, Ctrl+P") << "printPanel" << QKeySequence(Qt::CTRL | Qt::Key_P) << "print";
    QTest::newRow("Save Table As, menu") << "saveTableAs" << QKeySequence() << "save table";
    QTest::newRow("Quit, Ctrl+Q") << "quit" << QKeySequence(Qt::CTRL | Qt::Key_Q) << "closed";
    QTest::newRow("Quit, menu") << "quit" << QKeySequence() << "closed";
}

void MenuTest::itemsDoWhatTheySay()
{
    QFETCH(QString, item);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, opens);
    QAction* a = action(qPrintable(item));
    QVERIFY(a);
    if (item == QLatin1String("saveTableAs"))
        runDefaultHorn();
    QVERIFY(a->isEnabled());

    QString modal;
    QObject guard;
    if (opens.endsWith(QLatin1String("Window"))) {
        WhenModalOpens(&guard, [&](QWidget* w) {
            modal = w->objectName();
            w->close();
        });
    }
    if (keys.isEmpty()) {
        // As the mouse does it: the item of the open menu.
        a->trigger();
    } else {
        QTest::keySequence(m_form.get(), keys);
    }

    if (opens.endsWith(QLatin1String("Window"))) {
        QTRY_COMPARE(modal, opens);
        QVERIFY(!m_wiring->panelWindow());
    } else if (opens == QLatin1String("panel window")) {
        QVERIFY(m_wiring->panelWindow());
        QVERIFY(m_wiring->panelWindow()->isVisible());
        QVERIFY(m_asked.isEmpty());
    } else if (opens == QLatin1String("closed")) {
        QVERIFY(!m_form->isVisible());
    } else {
        QCOMPARE(m_asked, QStringList{opens});
    }
    if (opens != QLatin1String("closed"))
        QVERIFY(m_form->isVisible());
}

void MenuTest::nothingActsBehindAModalWindow()
{
    runDefaultHorn();
    struct Seen {
        QString modal;
        bool panelMade = false, formClosed = false;
        QStringList asked, extra;
    } seen;
    QObject guard;
    WhenModalOpens(&guard, [&](QWidget* w) {
        seen.modal = w->objectName();
        // A window the menu should not have opened is noted and closed, so
        // that the test goes on to say so.
        QTimer sweeper;
        QObject::connect(&sweeper, &QTimer::timeout, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (top && top != w) {
                seen.extra << top->objectName();
                top->close();
            }
        });
        sweeper.start(20);
        // Every item, by its keys and as a menu choice, while Info is up.
        for (const char* name : {"terms", "comments", "pictures", "info", "panel", "printPanel", "saveTableAs", "quit"}) {
            QAction* a = action(name);
            if (!a->shortcut().isEmpty())
                QTest::keySequence(w, a->shortcut());
            a->trigger();
        }
        QApplication::processEvents();
        seen.panelMade = m_wiring->panelWindow() != nullptr;
        seen.formClosed = !m_form->isVisible();
        seen.asked = m_asked;
        w->close();
    });
    QTest::mouseClick(Find<QPushButton>(*m_form, "infoButton"), Qt::LeftButton);
    QCOMPARE(seen.modal, QStringLiteral("InfoWindow"));
    QVERIFY(!seen.panelMade);
    QVERIFY(!seen.formClosed);
    QVERIFY(seen.asked.isEmpty());
    QCOMPARE(seen.extra, QStringList());

    // Once it is closed, the menu acts again.
    action("panel")->trigger();
    QVERIFY(m_wiring->panelWindow());
}

void MenuTest::panelWindowIsKeptAndRaised()
{
    QTest::keySequence(m_form.get(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QPointer<PanelWindow> first = m_wiring->panelWindow();
    QVERIFY(first);
    QTest::keyClicks(Find<QLineEdit>(*first, "thicknessBox"), QStringLiteral("1.8"));
    QTest::keyClick(Find<QLineEdit>(*first, "thicknessBox"), Qt::Key_Escape);
    QVERIFY(!first->isVisible());

    action("panel")->trigger();
    QCOMPARE(m_wiring->panelWindow(), first.data());
    QVERIFY(first->isVisible());
    QCOMPARE(Find<QLineEdit>(*first, "thicknessBox")->text(), QStringLiteral("1.8"));
    QCOMPARE(m_form->findChildren<PanelWindow*>().size(), 1);
}

void MenuTest::panelWindowFollowsTheBoxes()
{
    action("panel")->trigger();
    PanelWindow& panel = *m_wiring->panelWindow();
    QVERIFY(panel.plan());
    const double defaultS = panel.readout()->length;

    // Keystroke by keystroke, with no run.
    setText(Find<QLineEdit>(*m_form, "frequencyBox"), QStringLiteral("40"));
    QCOMPARE(panel.plan()->frequencyHz, 40.0);
    setText(Find<QLineEdit>(*m_form, "sidesBox"), QStringLiteral("8"));
    QCOMPARE(panel.plan()->shape.sides, 8u);
    setText(Find<QLineEdit>(*m_form, "lengthBox"), QStringLiteral("230"));
    QCOMPARE(panel.plan()->lengthCm, 230.0);
    QVERIFY(panel.readout()->length != defaultS);
    QCOMPARE(Find<QLabel>(panel, "panelsValue")->text(), QStringLiteral("8"));

    // Too few sides: the window says why and offers no export.
    setText(Find<QLineEdit>(*m_form, "sidesBox"), QStringLiteral("2"));
    QVERIFY(!panel.plan());
    QVERIFY(!Find<QPushButton>(panel, "pdfButton")->isEnabled());
    setText(Find<QLineEdit>(*m_form, "sidesBox"), QStringLiteral("4"));
    QVERIFY(Find<QPushButton>(panel, "pdfButton")->isEnabled());

    // The unit: the length's number is read in inches now.
    QTest::mouseClick(Find<QCheckBox>(*m_form, "metricCheck"), Qt::LeftButton);
    QCOMPARE(panel.hornInputs().units, UnitSystem::Inches);
    QVERIFY(std::abs(panel.plan()->lengthCm - 230.0 * 2.54) < 1e-9);
    const QString length = Find<QLabel>(panel, "lengthValue")->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3} in \\(\\d+( \\d+/\\d+)?\\)$")).match(length).hasMatch(),
             qPrintable(length));
}

void MenuTest::panelWindowMakesNoPhantomHorn_data()
{
    QTest::addColumn<QString>("hz");
    QTest::addColumn<QString>("length");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<QString>("note"); // above the preview; the box's own tool tip says the same
    QTest::newRow("nothing") << "" << "100" << false << "";
    QTest::newRow("x") << "x" << "100" << false << "";
    QTest::newRow("0") << "0" << "100" << false << "";
    QTest::newRow("abc") << "abc" << "100" << false << "";
    QTest::newRow("-300") << "-300" << "100" << false << "";
    QTest::newRow("12,5") << "12,5" << "100" << true << "Low freq (Hz): read as 12 Hz";
    QTest::newRow("0.5") << "0.5" << "100" << true << "Low freq (Hz): taken as 1 Hz";
    QTest::newRow("length 0") << "150" << "0" << true << "Length (cm): taken as 2 cm";
    QTest::newRow("as typed") << "150" << "100" << true << "";
}

void MenuTest::panelWindowMakesNoPhantomHorn()
{
    QFETCH(QString, hz);
    QFETCH(QString, length);
    QFETCH(bool, panel);
    QFETCH(QString, note);
    action("panel")->trigger();
    PanelWindow& w = *m_wiring->panelWindow();
    setText(Find<QLineEdit>(*m_form, "lengthBox"), length);
    setText(Find<QLineEdit>(*m_form, "frequencyBox"), hz);
    QCOMPARE(w.plan().has_value(), panel);
    QCOMPARE(Find<QPushButton>(w, "pdfButton")->isEnabled(), panel);
    QCOMPARE(Find<QPushButton>(w, "printButton")->isEnabled(), panel);
    if (!panel) {
        QCOMPARE(Find<QLabel>(w, "statusLabel")->text(), QStringLiteral("No panel: the Low freq box holds no frequency."));
        QVERIFY(!w.exportTemplate(templ::TemplateFormat::Svg));
        action("printPanel")->trigger();
        QVERIFY(m_asked.isEmpty());
    }
    QCOMPARE(Find<QLabel>(w, "hornNote")->text(), note);
    if (!note.isEmpty()) {
        QLineEdit* box = Find<QLineEdit>(*m_form, note.startsWith(QStringLiteral("Low")) ? "frequencyBox" : "lengthBox");
        QVERIFY(note.endsWith(box->toolTip()));
    }
}

void MenuTest::panelWindowFollowsTheRuler()
{
    // The table's x proj beside the panel depends on the ruler's zones.
    action("panel")->trigger();
    PanelWindow& w = *m_wiring->panelWindow();
    const AccuracyZones before = w.hornInputs().zones;
    QHeaderView* ruler = Find<QHeaderView>(*m_form, "accuracyRuler");
    ruler->resizeSection(0, ruler->sectionSize(0) + ruler->width() / 10);
    const AccuracyZones now = m_form->zones();
    QVERIFY(now.highEnd != before.highEnd);
    QCOMPARE(w.hornInputs().zones.highEnd, now.highEnd);
    QCOMPARE(w.hornInputs().zones.mediumEnd, now.mediumEnd);
}

void MenuTest::saveTableAs_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<char>("separator");
    QTest::newRow("csv") << static_cast<int>(TableFormat::Csv) << ',';
    QTest::newRow("tsv") << static_cast<int>(TableFormat::Tsv) << '\t';
}

void MenuTest::saveTableAs()
{
    QFETCH(int, format);
    QFETCH(char, separator);
    QVERIFY(!action("saveTableAs")->isEnabled());
    runDefaultHorn();
    QVERIFY(action("saveTableAs")->isEnabled());

    const QString path = m_dir.filePath(QStringLiteral("table-%1").arg(format));
    m_tableAnswer = TableFileChoice{path, static_cast<TableFormat>(format)};
    action("saveTableAs")->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 1 + 101 + 1);   // header, rows 0 to 100, nothing after the last line feed
    QCOMPARE(lines.first(), QByteArray("x r A xProj h b").replace(' ', separator));
    for (const DefaultHornRow& row : kDefaultHornRows)
        QCOMPARE(lines.at(1 + row.x) + '\n', workedLine(row, separator));
    QVERIFY(lines.last().isEmpty());
    QVERIFY(m_problems.isEmpty());

    // A new run clears the table: nothing to save until a row is finished.
    QTest::mouseClick(Find<QCheckBox>(*m_form, "metricCheck"), Qt::LeftButton);
    QVERIFY(!action("saveTableAs")->isEnabled());
}

void MenuTest::saveTableFails()
{
    runDefaultHorn();
    m_tableAnswer = TableFileChoice{m_dir.filePath(QStringLiteral("no/such/folder/table.csv")), TableFormat::Csv};
    action("saveTableAs")->trigger();
    QCOMPARE(m_problems.size(), 1);
    QVERIFY(!QFileInfo::exists(m_tableAnswer->path));

    // Cancelled: nothing written, nothing said.
    m_tableAnswer.reset();
    action("saveTableAs")->trigger();
    QCOMPARE(m_problems.size(), 1);
}

QTEST_MAIN(MenuTest)
#include "menu_test.moc"
