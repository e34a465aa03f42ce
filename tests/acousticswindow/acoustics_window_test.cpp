// SPDX-License-Identifier: GPL-3.0-or-later
// The acoustics window as the user meets it: opened from the main window's
// menu, following its boxes key by key, marking a bad driver value, and
// writing the curves and the plots.

#include "acoustics/horn_response.h"
#include "acousticswindow/acoustic_chart.h"
#include "acousticswindow/acoustics_window.h"
#include "acousticswindow/polar_map.h"
#include "app/menu_wiring.h"
#include "app/window_buttons.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_menu.h"
#include "panelwindow/panel_window.h"
#include "ui/input_mark.h"
#include "common/find_control.h"
#include "common/in_sight.h"
#include "common/main_window_driving.h"

#include <QAction>
#include <QHeaderView>
#include <QAreaSeries>
#include <QMenu>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QPrinter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace flarenwood;
using acoustics::DriverField;

namespace {

const char* const kWorkedDriver[] = {"6", "0.05", "15", "3", "0.03", "1.5", "40", "0.05", "10"};

void typeDriver(AcousticsWindow& w)
{
    for (int i = 0; i < 9; ++i)
        setText(Find<QLineEdit>(w, DriverBoxName(static_cast<DriverField>(i))), QString::fromLatin1(kWorkedDriver[i]));
}

bool marked(const QLineEdit* box) { return box->property("inputProblem").toBool(); }

// A value that is not used at all: the left edge of the box's frame is red.
bool framedAsRefused(QLineEdit* box)
{
    const QImage shown = box->grab().toImage();
    return QColor(shown.pixel(0, shown.height() / 2)) == QColor(ui::kSetAsideMarkColour);
}

} // namespace

class AcousticsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensBesideThePanelItem();
    void followsEveryKeystroke();
    void badDriverValueIsMarked_data();
    void badDriverValueIsMarked();
    void readoutUnderThePointer();
    void refusalNamesTheHorn_data();
    void refusalNamesTheHorn();
    void exportWritesFiles();
    void hornAsCutAtMouthAngle_data();
    void hornAsCutAtMouthAngle();
    void statusInSightAtSmallSize();
    void listenerInputsReachThePlotsAndFiles_data();
    void listenerInputsReachThePlotsAndFiles();
    void keepForComparison();

private:
    AcousticsWindow& openAcoustics();

    std::unique_ptr<MainWindow> m_form;
    MenuWiring* m_wiring = nullptr;
    QString m_answer;                   // the file the save dialog gives
    QTemporaryDir m_dir;
};

void AcousticsWindowTest::init()
{
    m_form = std::make_unique<MainWindow>();
    MenuDialogs dialogs;
    dialogs.panel.saveFileName = [](QWidget*, const QString&, const QString&, const QString&, const QString&) {
        return QString();
    };
    dialogs.panel.print = [](QWidget*, QPrinter&, int) { return false; };
    dialogs.acoustics.saveFileName = [this](QWidget*, const QString&, const QString&, const QString&,
                                            const QString&) { return m_answer; };
    ConnectWindowButtons(*m_form);
    m_wiring = new MenuWiring(*m_form, dialogs);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void AcousticsWindowTest::cleanup()
{
    m_form.reset();
}

AcousticsWindow& AcousticsWindowTest::openAcoustics()
{
    QTest::keySequence(m_form.get(), QKeySequence(Qt::CTRL | Qt::Key_K));
    return *m_wiring->acousticsWindow();
}

void AcousticsWindowTest::opensBesideThePanelItem()
{
    // "Acoustics..." comes right after "Panel..." and Ctrl+K opens it; asked
    // again, the same window comes up.
    const QList<QAction*> items = Find<QMenu>(*m_form, "fileMenu")->actions();
    const auto panelAt = items.indexOf(Find<QAction>(*m_form, "panel"));
    QCOMPARE(items.value(panelAt + 1), Find<QAction>(*m_form, "acoustics"));
    QCOMPARE(Find<QAction>(*m_form, "acoustics")->text(), QStringLiteral("A&coustics..."));
    QVERIFY(!m_wiring->acousticsWindow());
    AcousticsWindow& w = openAcoustics();
    QVERIFY(w.isVisible());
    QPointer<AcousticsWindow> first = &w;
    Find<QAction>(*m_form, "acoustics")->trigger();
    QCOMPARE(m_wiring->acousticsWindow(), first.data());
    // The main window's default horn: 150 Hz, so the band starts at 37.5 Hz.
    QVERIFY(!w.curve().empty());
    QCOMPARE(w.curve().front().frequencyHz, 37.5);
}

void AcousticsWindowTest::followsEveryKeystroke()
{
    AcousticsWindow& w = openAcoustics();
    QSignalSpy redrawn(&w, &AcousticsWindow::redrawn);
    Find<QLineEdit>(*m_form, "frequencyBox")->clear();
    redrawn.clear();
    QTest::keyClicks(Find<QLineEdit>(*m_form, "frequencyBox"), "300");
    // One redraw per key, each with the horn as typed so far.
    QCOMPARE(redrawn.size(), 3);
    QCOMPARE(w.horn().frequencyHz, 300.0);
    QCOMPARE(w.curve().front().frequencyHz, 75.0);
    setText(Find<QLineEdit>(*m_form, "lengthBox"), "40");
    setText(Find<QLineEdit>(*m_form, "sidesBox"), "6");
    QCOMPARE(w.horn().lengthCm, 40.0);
    QCOMPARE(w.horn().sides, 6u);

    // The panel window's throat radius cuts the horn here too.
    QTest::keySequence(m_form.get(), QKeySequence(Qt::CTRL | Qt::Key_T));
    PanelWindow& panel = *m_wiring->panelWindow();
    redrawn.clear();
    setText(Find<QLineEdit>(panel, "throatBox"), "2.5");
    QVERIFY(!redrawn.isEmpty());
    QCOMPARE(w.horn().throatRadiusCm.value_or(0.0), 2.5);
    QVERIFY(Find<QLabel>(w, "limitsNote")->text().contains(QStringLiteral("throat radius 2.50 cm")));
    // Still one redraw per keystroke in the main window with both open.
    redrawn.clear();
    QTest::keyClick(Find<QLineEdit>(*m_form, "lengthBox"), Qt::Key_Backspace);
    QCOMPARE(redrawn.size(), 1);
    setText(Find<QLineEdit>(*m_form, "lengthBox"), "40");
    // The accuracy ruler is no input of the acoustics: moving it redraws
    // nothing, with the panel window open or closed.
    auto* ruler = Find<QHeaderView>(*m_form, "accuracyRuler");
    for (bool panelOpen : {true, false}) {
        panel.setVisible(panelOpen);
        QCoreApplication::processEvents();
        redrawn.clear();
        ruler->setFocus();
        QTest::keyClick(ruler, Qt::Key_Right);
        QTest::keyClick(ruler, Qt::Key_Left);
        QCOMPARE(redrawn.size(), 0);
    }
    panel.show();

    // What is drawn is the curve of that horn, plotted as computed.
    PanelRequest r;
    r.frequencyHz = 300.0;
    r.lengthCm = 40.0;
    r.sides = 6;
    r.throatRadiusCm = 2.5;
    const acoustics::HornAcoustics model(acoustics::CutHornOf(std::get<PanelPlan>(PlanPanel(r))));
    const auto& p = w.curve()[100];
    QVERIFY(std::abs(p.z - model.throatImpedance(p.frequencyHz, acoustics::MouthModel::Baffle)) < 1e-12);
    // Drawn: the curve's own points, both ends, and where they crowd each
    // few pixels' extremes, so that no peak is lost.
    const QList<QPointF> drawn = Find<AcousticChart>(w, "impedanceChart")->series(0)->points();
    QVERIFY(drawn.size() > 100 && drawn.size() <= static_cast<int>(w.curve().size()));
    QCOMPARE(drawn.front(), QPointF(w.curve().front().frequencyHz, w.curve().front().z.real()));
    QCOMPARE(drawn.back(), QPointF(w.curve().back().frequencyHz, w.curve().back().z.real()));
    double highest = -1e300, highestDrawn = -1e300;
    std::size_t next = 0;
    for (const QPointF& d : drawn) {
        while (next < w.curve().size() && w.curve()[next].frequencyHz != d.x())
            ++next;
        QVERIFY(next < w.curve().size());
        QCOMPARE(d.y(), w.curve()[next].z.real());
        highestDrawn = std::max(highestDrawn, d.y());
    }
    for (const auto& c : w.curve())
        highest = std::max(highest, c.z.real());
    QCOMPARE(highestDrawn, highest);
    // The grey band starts at the throat's cross mode, 8391 Hz for 2.5 cm.
    QVERIFY(w.throatModeHz() && std::fabs(*w.throatModeHz() - 8391.3) < 0.1);
    QCOMPARE(Find<AcousticChart>(w, "impedanceChart")->band()->upperSeries()->at(0).x(), *w.throatModeHz());

    // The free mouth radiates less at the bottom of the band.
    const double baffleRe = w.curve()[60].z.real();
    QComboBox* mouth = Find<QComboBox>(w, "mouthBox");
    mouth->setCurrentIndex(mouth->findData(QStringLiteral("free")));
    QVERIFY(w.curve()[60].z.real() != baffleRe);
}

void AcousticsWindowTest::refusalNamesTheHorn_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");
    QTest::newRow("frequency 0") << "frequencyBox" << "0" << "frequency";
    QTest::newRow("frequency 1e9") << "frequencyBox" << "1e9" << "at this frequency";
    QTest::newRow("sides 0") << "sidesBox" << "0" << "sides";
}

void AcousticsWindowTest::refusalNamesTheHorn()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, why);
    AcousticsWindow& w = openAcoustics();
    setText(Find<QLineEdit>(w, DriverBoxName(DriverField::Re)), QStringLiteral("x"));
    setText(Find<QLineEdit>(*m_form, qPrintable(box)), text);
    QVERIFY(w.curve().empty());
    const QString status = Find<QLabel>(w, "statusLabel")->text();
    QVERIFY2(status.startsWith(QStringLiteral("No horn to compute: ")) && status.contains(why), qPrintable(status));
    // The driver's box is marked for its own fault, not for the horn's.
    QVERIFY(!status.contains(QStringLiteral("Re")));
}

void AcousticsWindowTest::badDriverValueIsMarked_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bad");
    QTest::newRow("Cms 0") << int(DriverField::Cms) << "0" << true;
    QTest::newRow("Re not a number") << int(DriverField::Re) << "6 ohm" << true;
    QTest::newRow("Sd emptied") << int(DriverField::Sd) << "" << true;
    QTest::newRow("voltage negative") << int(DriverField::Voltage) << "-2" << true;
    // Every box but the main window's horn boxes reads a comma as a point.
    QTest::newRow("Re with a decimal comma") << int(DriverField::Re) << "6,5" << false;
    QTest::newRow("Bl beyond a double") << int(DriverField::Bl) << "1e999" << true;
    QTest::newRow("Le 0 is fine") << int(DriverField::Le) << "0" << false;
    QTest::newRow("no rear chamber is fine") << int(DriverField::RearChamber) << "" << false;
}

void AcousticsWindowTest::badDriverValueIsMarked()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, bad);
    AcousticsWindow& w = openAcoustics();
    typeDriver(w);
    QVERIFY(w.driver());
    QVERIFY(std::isfinite(w.curve().front().powerSpl));
    QLineEdit* box = Find<QLineEdit>(w, DriverBoxName(static_cast<DriverField>(field)));
    setText(box, text);
    QCOMPARE(marked(box), bad);
    QCOMPARE(framedAsRefused(box), bad);
    QCOMPARE(!w.driver(), bad);
    QCOMPARE(std::isnan(w.curve().front().powerSpl), bad);
    if (bad) {
        QVERIFY(!box->toolTip().isEmpty());
        QVERIFY(Find<QLabel>(w, "driverNote")->text().contains(box->toolTip()));
    }
    // Mended, the mark goes and the driver is back.
    setText(box, QString::fromLatin1(field < 9 ? kWorkedDriver[field] : "2.83"));
    QVERIFY(!marked(box));
    QVERIFY(w.driver());
}

void AcousticsWindowTest::readoutUnderThePointer()
{
    AcousticsWindow& w = openAcoustics();
    typeDriver(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    AcousticChart* chart = Find<AcousticChart>(w, "splChart");
    const QRectF area = chart->chart()->plotArea();
    const QPoint middle = chart->mapFromScene(chart->chart()->mapToScene(area.center()));
    QTest::mouseMove(chart->viewport(), middle);
    QTRY_VERIFY(Find<QLabel>(w, "readoutLabel")->text().contains(QStringLiteral(" dB")));
    // The point under the pointer: the middle of the log axis.
    const double f = std::sqrt(w.curve().front().frequencyHz * w.curve().back().frequencyHz);
    QVERIFY(Find<QLabel>(w, "readoutLabel")->text().startsWith(w.readoutAt(f).section(QLatin1Char(':'), 0, 0)));
    // Each plot reads its own curve out beside the pointer.
    QVERIFY(Find<AcousticChart>(w, "splChart")->markerText().contains(QStringLiteral(" dB")));
    QVERIFY(Find<AcousticChart>(w, "zeChart")->markerText().contains(QStringLiteral(" Ω")));
    QVERIFY(Find<AcousticChart>(w, "excursionChart")->markerText().contains(QStringLiteral(" mm")));
    QVERIFY(Find<AcousticChart>(w, "impedanceChart")->markerText().contains(QStringLiteral("re ")));
    // Gone when the pointer leaves the plots.
    QTest::mouseMove(Find<QLabel>(w, "readoutLabel"));
    QTRY_VERIFY(Find<AcousticChart>(w, "splChart")->markerText().isEmpty());
}

void AcousticsWindowTest::exportWritesFiles()
{
    AcousticsWindow& w = openAcoustics();
    typeDriver(w);
    m_answer = m_dir.filePath(QStringLiteral("curves.csv"));
    QVERIFY(w.exportCurves());
    QFile csv(m_answer);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QCOMPARE(lines.first(), QByteArray("f,re,im,spl,ze,phase,excursion,axis_spl,axis_phase,group_delay_ms,beamwidth,di"));
    QCOMPARE(lines.size(), static_cast<int>(w.curve().size()) + 2);   // header, rows, the last line feed
    QCOMPARE(lines[1].split(',').first().toDouble(), 37.5);

    m_answer = m_dir.filePath(QStringLiteral("plots.png"));
    QVERIFY(w.exportPlots(AcousticsWindow::PlotFormat::Png));
    const QImage png(m_answer);
    QCOMPARE(png.size(), Find<QWidget>(w, "plots")->grab().size());

    m_answer = m_dir.filePath(QStringLiteral("plots.svg"));
    QVERIFY(w.exportPlots(AcousticsWindow::PlotFormat::Svg));
    QSvgRenderer svg(m_answer);
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBoxF(), QRectF(QPointF(0, 0), Find<QWidget>(w, "plots")->size()));
    QFile svgFile(m_answer);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svgText = svgFile.readAll();
    QVERIFY(svgText.contains("Power SPL at 1 m"));
    QVERIFY(svgText.contains("<polyline") || svgText.contains("<path"));

    // What a design file keeps comes back whole, in one redraw.
    AcousticsInputs kept = w.inputs();
    QCOMPARE(kept.driverTexts[static_cast<std::size_t>(DriverField::Sd)], QStringLiteral("40"));
    kept.mouth = acoustics::MouthModel::Free;
    kept.driverTexts[static_cast<std::size_t>(DriverField::Bl)] = QStringLiteral("9.5");
    QSignalSpy redrawn(&w, &AcousticsWindow::redrawn);
    w.setInputs(kept);
    QCOMPARE(redrawn.size(), 1);
    QCOMPARE(w.inputs().mouth, acoustics::MouthModel::Free);
    QCOMPARE((*w.driver())[DriverField::Bl], 9.5);

    // Cancelled: nothing written, nothing said.
    m_answer.clear();
    QVERIFY(!w.exportCurves());
}

void AcousticsWindowTest::hornAsCutAtMouthAngle_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("sides");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("used");       // the angle the horn is cut at
    QTest::addColumn<QString>("says");      // in the limits note
    // Where the middle line meets the axis at psi, tan psi = k·r/sqrt(a² − r²),
    // k² = pi/(N·tan(pi/N)) for the N-gon of the circle's area: so the
    // panels start at r = a·tan psi/sqrt(k² + tan² psi), and x follows from
    // the tractrix's x = a·ln((a + w)/r) − w. The 45 Hz horn (a = 121.67 cm,
    // 7 sides) starts at r = 106.27 cm, x = 5.48 cm; the 60 Hz one
    // (a = 91.25 cm, 8 sides) at r = 79.54 cm, x = 4.20 cm.
    QTest::newRow("bass horn at 60°") << 45.0 << 190.0 << 7 << 60.0 << 60.0
                                      << "184.5 cm long, starting 5.48 cm in from the tractrix's mouth, mouth radius "
                                         "106.27 cm";
    QTest::newRow("60 Hz at 60°") << 60.0 << 150.0 << 8 << 60.0 << 60.0
                                  << "145.8 cm long, starting 4.20 cm in from the tractrix's mouth, mouth radius 79.54 cm";
    QTest::newRow("60 Hz uncut") << 60.0 << 150.0 << 8 << 90.0 << 90.0 << "150.0 cm long, mouth radius 91.25 cm";
    QTest::newRow("an angle out of range is set aside") << 60.0 << 150.0 << 8 << 0.0 << 90.0
                                                        << "150.0 cm long, mouth radius 91.25 cm";
    // As the panel window does, the angle is set aside when the panels
    // would start beyond their end: 60° starts them at 4.20 cm.
    QTest::newRow("panels that would start beyond their end") << 60.0 << 3.0 << 8 << 60.0 << 90.0
                                                              << "3.0 cm long, mouth radius 91.25 cm";
}

void AcousticsWindowTest::hornAsCutAtMouthAngle()
{
    QFETCH(double, frequency);
    QFETCH(double, length);
    QFETCH(int, sides);
    QFETCH(double, angle);
    QFETCH(double, used);
    QFETCH(QString, says);
    AcousticsWindow w(nullptr, AcousticsWindowDialogs{});
    AcousticsHorn horn;
    horn.frequencyHz = frequency;
    horn.lengthCm = length;
    horn.sides = static_cast<std::uint32_t>(sides);
    horn.mouthAngleDeg = angle;
    w.setHorn(horn);
    w.show();
    QVERIFY(w.curve().size() > 100);
    const QString note = Find<QLabel>(w, "limitsNote")->text();
    QVERIFY2(note.contains(says), qPrintable(note));
    // The curves are those of that horn: the one the panels make.
    PanelRequest r;
    r.frequencyHz = frequency;
    r.lengthCm = length;
    r.sides = horn.sides;
    r.mouthAngleDeg = used;
    const acoustics::HornAcoustics model(acoustics::CutHornOf(std::get<PanelPlan>(PlanPanel(r))));
    const auto& p = w.curve()[100];
    QVERIFY(std::abs(p.z - model.throatImpedance(p.frequencyHz, acoustics::MouthModel::Baffle)) < 1e-12);
}

void AcousticsWindowTest::statusInSightAtSmallSize()
{
    // What an export did is seen at once, at the window's smallest size.
    AcousticsWindow& w = openAcoustics();
    typeDriver(w);
    w.resize(1, 1);   // as small as the window goes
    QApplication::processEvents();
    auto* status = Find<QLabel>(w, "statusLabel");
    for (const QString& answer : {QStringLiteral("curves.csv"),
                                  QStringLiteral("no/such/folder/with/a/rather/long/name/for/a/folder/curves.csv")}) {
        m_answer = m_dir.filePath(answer);
        QCOMPARE(w.exportCurves(), answer == QLatin1String("curves.csv"));
        QApplication::processEvents();
        QVERIFY2(status->text().contains(QDir::toNativeSeparators(m_answer)), qPrintable(status->text()));
        QVERIFY(WhollyInSight(status));
        QVERIFY2(ShowsAllItsText(status), qPrintable(QStringLiteral("%1 px for %2").arg(status->height()).arg(status->text())));
    }
    // At the window's bottom edge, under the inputs and the plots alike.
    QCOMPARE(QRect(status->parentWidget()->mapTo(&w, QPoint()), status->parentWidget()->size()).bottom(),
             w.rect().bottom());
}

void AcousticsWindowTest::listenerInputsReachThePlotsAndFiles_data()
{
    QTest::addColumn<QStringList>("boxes");     // name, text, name, text, ...
    QTest::addColumn<QString>("header");        // the CSV's columns after di
    QTest::addColumn<QString>("note");
    QTest::newRow("none") << QStringList() << QString() << QString();
    QTest::newRow("the limits") << QStringList{"xmaxBox", "0.5", "peBox", "20"} << ",max_spl,limit" << QString();
    QTest::newRow("Xmax alone") << QStringList{"xmaxBox", "0.5"} << QString() << "needs both Xmax and Pe";
    QTest::newRow("a port") << QStringList{"rearChamberBox", "2", "portAreaBox", "10", "portLengthBox", "10"}
                            << ",port_velocity" << "tunes the chamber to";
    QTest::newRow("a port, no chamber") << QStringList{"rearChamberBox", "", "portAreaBox", "10", "portLengthBox", "10"}
                                        << QString() << "needs a driver with a rear chamber";
    QTest::newRow("a bad Pe") << QStringList{"xmaxBox", "0.5", "peBox", "20 W"} << QString() << "Pe is not a number";
}

void AcousticsWindowTest::listenerInputsReachThePlotsAndFiles()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, header);
    QFETCH(QString, note);
    AcousticsWindow& w = openAcoustics();
    typeDriver(w);
    for (int i = 0; i + 1 < boxes.size(); i += 2)
        setText(Find<QLineEdit>(w, qPrintable(boxes[i])), boxes[i + 1]);
    QVERIFY(Find<QLabel>(w, "listenerNote")->text().contains(note));
    // The on-axis curve is drawn, and the maximum SPL where it is asked for.
    QVERIFY(Find<AcousticChart>(w, "axisChart")->series(0)->count() > 0);
    QCOMPARE(Find<AcousticChart>(w, "maxSplChart")->series(0)->count() > 0, header.contains("max_spl"));
    m_answer = m_dir.filePath(QStringLiteral("listener.csv"));
    QVERIFY(w.exportCurves());
    QFile csv(m_answer);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readLine().trimmed(),
             ("f,re,im,spl,ze,phase,excursion,axis_spl,axis_phase,group_delay_ms,beamwidth,di" + header).toUtf8());
    // The on-axis response for a crossover program: f, dB and phase, as the window's own curve.
    m_answer = m_dir.filePath(QStringLiteral("axis.frd"));
    QVERIFY(w.exportCrossoverFile(AcousticsWindow::CrossoverFile::Frd));
    QFile frd(m_answer);
    QVERIFY(frd.open(QIODevice::ReadOnly));
    const QList<QByteArray> first = frd.readLine().trimmed().split(' ');
    QCOMPARE(first.size(), 3);
    QCOMPARE(first[0].toDouble(), w.output().front().base.frequencyHz);
    QVERIFY(std::fabs(first[1].toDouble() - w.output().front().axisSpl) < 1e-4);
}

void AcousticsWindowTest::keepForComparison()
{
    // Four curves kept under the horn's name, each in every plot and in the
    // CSV; a fifth is refused; one removed goes from all of them.
    AcousticsWindow& w = openAcoustics();
    typeDriver(w);
    QCOMPARE(w.hornName(), QStringLiteral("tractrix, fc 150 Hz, 100 cm"));
    const QStringList voltages{"1", "2", "4", "8"};
    for (const QString& v : voltages) {
        setText(Find<QLineEdit>(w, DriverBoxName(DriverField::Voltage)), v);
        QVERIFY(w.keepForComparison());
    }
    QVERIFY(!w.keepForComparison());
    QVERIFY(!Find<QPushButton>(w, "keepButton")->isEnabled());
    QCOMPARE(w.keptNames().size(), 4);
    QVERIFY(w.keptNames().first().startsWith(QStringLiteral("tractrix, fc 150 Hz, 100 cm, in a wall")));
    QCOMPARE(w.keptNames()[1], w.keptNames()[0] + QStringLiteral(" (2)"));
    QCOMPARE(Find<QListWidget>(w, "keptList")->count(), 4);
    for (const char* name : {"impedanceChart", "splChart", "zeChart", "excursionChart", "axisChart", "beamChart"})
        QVERIFY2(!Find<AcousticChart>(w, name)->keptSeries().isEmpty(), name);
    QCOMPARE(Find<PolarMap>(w, "polarMap")->keptCount(), 4);
    // Kept at 1 V, the on-axis curve lies 20·log10(8/1) dB below the live one at 8 V.
    const QList<QPointF> kept = Find<AcousticChart>(w, "axisChart")->keptSeries().first()->points();
    const QList<QPointF> live = Find<AcousticChart>(w, "axisChart")->series(0)->points();
    QCOMPARE(kept.first().x(), live.first().x());
    QVERIFY(std::fabs(live.first().y() - kept.first().y() - 20.0 * std::log10(8.0)) < 1e-9);

    m_answer = m_dir.filePath(QStringLiteral("kept.csv"));
    QVERIFY(w.exportCurves());
    QFile csv(m_answer);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QVERIFY(lines.first().endsWith(",di,curve"));
    QCOMPARE(lines.size(), 5 * static_cast<int>(w.curve().size()) + 2);
    QVERIFY(lines[1].endsWith(",live"));
    // A name with commas in it is quoted.
    QVERIFY(lines.at(lines.size() - 2).endsWith(",\"" + w.keptNames().last().toUtf8() + "\""));

    const QString second = w.keptNames()[1];
    w.removeKept(1);
    QCOMPARE(w.keptNames().size(), 3);
    QVERIFY(!w.keptNames().contains(second));
    QCOMPARE(Find<QListWidget>(w, "keptList")->count(), 3);
    QCOMPARE(Find<AcousticChart>(w, "splChart")->keptSeries().size(), 3);
    QCOMPARE(Find<PolarMap>(w, "polarMap")->keptCount(), 3);
    QVERIFY(Find<QPushButton>(w, "keepButton")->isEnabled());
}

QTEST_MAIN(AcousticsWindowTest)
#include "acoustics_window_test.moc"
