// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/find_control.h"
#include "common/in_sight.h"
#include "geometry/panel.h"
#include "geometry/profile.h"
#include "panelwindow/horn_side_view.h"
#include "panelwindow/panel_preview.h"
#include "panelwindow/panel_window.h"
#include "panelwindow/table_xproj.h"
#include "template/panel_template.h"
#include "ui/input_mark.h"

#include <QComboBox>
#include <QMap>
#include <QLabel>
#include <QLineEdit>
#include <QPageRanges>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

using namespace flarenwood;

namespace {

constexpr double kDeg = 180.0 / 3.1415926535897;

// The default horn of the main window, or another one.
HornInputs horn(double hz = 150.0, double lengthCm = 100.0, std::uint32_t sides = 12,
                UnitSystem units = UnitSystem::Metric)
{
    HornInputs h;
    h.frequencyHz = hz;
    h.lengthCm = lengthCm;
    h.sides = sides;
    h.units = units;
    return h;
}

// Runs a reader of the files we write; true when it accepts the file.
bool readerAccepts(const QString& program, const QStringList& arguments, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(120000))
        return false;
    if (out)
        *out = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << program << arguments << p.readAllStandardError();
        return false;
    }
    return true;
}

int pdfPages(const QString& path)
{
    QByteArray info;
    if (!readerAccepts(QStringLiteral("pdfinfo"), {path}, &info))
        return -1;
    for (const QByteArray& line : info.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// What the template library's DXF reader (ezdxf) makes of a file, key by key.
QMap<QString, QString> readDxf(const QString& path)
{
    QByteArray out;
    QMap<QString, QString> keys;
    if (!readerAccepts(QStringLiteral("/usr/bin/python3"), {QStringLiteral(FLARENWOOD_READ_DXF), path}, &out))
        return keys;
    for (const QByteArray& line : out.split('\n')) {
        const int blank = line.indexOf(' ');
        if (blank > 0)
            keys.insert(QString::fromUtf8(line.left(blank)), QString::fromUtf8(line.mid(blank + 1)));
    }
    return keys;
}

// The file is accepted by the real reader of its kind and, where the reader
// measures it, is the panel shown: as long as its middle line (mm).
bool readerAcceptsFile(const QString& path, double lengthMm)
{
    if (path.endsWith(QLatin1String(".pdf")))
        return pdfPages(path) > 0;
    if (path.endsWith(QLatin1String(".svg")))
        return readerAccepts(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), path + QStringLiteral(".png"), path});
    const auto dxf = readDxf(path);
    if (dxf.value(QStringLiteral("audit_errors")) != QLatin1String("0") || dxf.value(QStringLiteral("cut_closed")) != QLatin1String("1")) {
        qWarning() << dxf;
        return false;
    }
    return std::abs(dxf.value(QStringLiteral("cut_length")).toDouble() - lengthMm) < 0.01;
}

QLabel* label(const PanelWindow& w, const char* name) { return Find<QLabel>(w, name); }
QLineEdit* box(const PanelWindow& w, const char* name) { return Find<QLineEdit>(w, name); }
QPushButton* button(const PanelWindow& w, const char* name) { return Find<QPushButton>(w, name); }
PanelPreview* preview(const PanelWindow& w) { return Find<PanelPreview>(w, "preview"); }
HornSideView* sideView(const PanelWindow& w) { return Find<HornSideView>(w, "sideView"); }
QList<QPushButton*> exportButtons(const PanelWindow& w)
{
    return {button(w, "pdfButton"), button(w, "svgButton"), button(w, "dxfButton"), button(w, "printButton")};
}

// The colour of the left edge of a box's frame.
QColor frameColour(QLineEdit* box)
{
    const QImage shown = box->grab().toImage();
    return QColor(shown.pixel(0, shown.height() / 2));
}

QString cm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" cm");
}

QString deg(double radians)
{
    return QString::number(radians * kDeg, 'f', 1) + QChar(0x00B0);
}

} // namespace

class PanelWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readoutOfOneHorn_data();
    void readoutOfOneHorn();
    void readoutsOfAPanelStartedFurtherIn();
    void tableXProjBeside();
    void throatCut();
    void noPanel_data();
    void noPanel();
    void badInputMarkedAndIgnored_data();
    void badInputMarkedAndIgnored();
    void previewIsThePanel();
    void wheelZoomsAboutPointer();
    void actualSize();
    void exports_data();
    void exports();
    void exportCancelled();
    void printTiles();
    void printPageRange();
    void printOnAnotherPaper();
    void keyboard();
    void noFrequencyNoPanel();
    void lateXProjAnswerIgnored();
    void xProjOnlyWhenTheHornChanges();
    void hidingCancelsXProj();
    void unitSwitchKeepsTheBoard();
    void throatNeverReached();
    void sideViewReadable_data();
    void sideViewReadable();
    void layoutStaysStill();
    void sideViewStatesItsStretch_data();
    void sideViewStatesItsStretch();
    void everyBoxHasALabel_data();
    void everyBoxHasALabel();
    void nothingClipped_data();
    void nothingClipped();
    void tabGoesInReadingOrder();
    void statusInSightAtSmallSize_data();
    void statusInSightAtSmallSize();
    void bendArrowHasWords();

private:
    std::unique_ptr<PanelWindow> m_window;
    QStringList m_asked;              // captions of the file dialogs asked
    QString m_answer;                 // what the file dialog answers
    QString m_printTo;                // the print dialog prints to this PDF; empty: cancel
    QPageRanges m_printRange;         // the pages chosen in the print dialog; empty: all
    std::optional<QPageSize::PageSizeId> m_printPaper; // the paper chosen in it
    int m_offeredPages = 0;           // the pages the dialog offered
    QTemporaryDir m_dir;
};

void PanelWindowTest::init()
{
    m_asked.clear();
    m_answer.clear();
    m_printTo.clear();
    m_printRange = {};
    m_printPaper.reset();
    m_offeredPages = 0;
    PanelWindowDialogs dialogs;
    dialogs.saveFileName = [this](QWidget*, const QString& caption, const QString&, const QString&, const QString&) {
        m_asked << caption;
        return m_answer;
    };
    dialogs.print = [this](QWidget*, QPrinter& printer, int pageCount) {
        m_asked << QStringLiteral("Print");
        m_offeredPages = pageCount;
        if (m_printTo.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_printTo);
        if (!m_printRange.isEmpty())
            printer.setPageRanges(m_printRange);
        if (m_printPaper)
            printer.setPageSize(QPageSize(*m_printPaper));
        return true;
    };
    m_window = std::make_unique<PanelWindow>(nullptr, dialogs);
    m_window->setHornInputs(horn());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void PanelWindowTest::cleanup()
{
    m_window.reset();
}

void PanelWindowTest::readoutOfOneHorn_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("sides");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<double>("s");          // worked values of the panel's end
    QTest::addColumn<double>("bevelDeg");
    QTest::addColumn<double>("bOut");
    QTest::newRow("default horn, 1.2 cm board") << 150.0 << 100.0 << 12 << "1.2" << 110.969789949 << 14.983035445
                                                << 1.561643129;
    QTest::newRow("4 sides, 57 cm") << 87.5 << 57.0 << 4 << "1.2" << 71.603021244 << 42.893482895 << 35.893604438;
}

void PanelWindowTest::readoutOfOneHorn()
{
    QFETCH(double, hz);
    QFETCH(double, length);
    QFETCH(int, sides);
    QFETCH(QString, thickness);
    QFETCH(double, s);
    QFETCH(double, bevelDeg);
    QFETCH(double, bOut);
    PanelWindow& w = *m_window;
    w.setHornInputs(horn(hz, length, static_cast<std::uint32_t>(sides)));
    QTest::keyClicks(box(w, "thicknessBox"), thickness);
    QVERIFY(w.plan());

    const PanelShape shape = *MakePanelShape(MouthRadius(hz), static_cast<std::uint32_t>(sides));
    const auto mouth = *PanelStationAtX(shape, 0.0, 1.2);
    const auto middle = *PanelStationAtX(shape, length / 2.0, 1.2);
    const auto bend = *PanelStationAtX(shape, 2.0, 1.2);
    QCOMPARE(label(w, "lengthValue")->text(), cm(s));
    QCOMPARE(label(w, "bevelEndValue")->text(), QString::number(bevelDeg, 'f', 1) + QChar(0x00B0));
    QCOMPARE(label(w, "bevelMouthValue")->text(), deg(0.0));
    QCOMPARE(label(w, "bevelMiddleValue")->text(), deg(middle.bevel) + QStringLiteral(" at x = ") + cm(length / 2.0));
    QCOMPARE(label(w, "widthValue")->text(), cm(mouth.b));
    QCOMPARE(label(w, "bendValue")->text(),
             QStringLiteral("0 at x = 0; ") + cm(bend.rho) + QStringLiteral(" at ") + cm(2.0));
    QCOMPARE(label(w, "panelsValue")->text(), QString::number(sides));

    // The board: as long as the panel, as thick as typed, and no narrower
    // than either face anywhere along it, the end's outer face included.
    // Square at the mouth, so nothing lies beyond the outline along it.
    const PanelReadout& r = *w.readout();
    QCOMPARE(r.board.length, r.length);
    QVERIFY(std::abs(r.length - s) < 1e-6);
    QVERIFY(r.board.width >= bOut);
    for (double x = 0.0; x <= length; x += 0.25) {
        const auto st = *PanelStationAtX(shape, x, 1.2);
        QVERIFY2(r.board.width >= std::max(st.b, st.bOut) - 1e-9, qPrintable(QString::number(x)));
    }
    QCOMPARE(label(w, "boardValue")->text(), QString::number(r.length, 'f', 2) + QStringLiteral(" × ")
                                       + QString::number(r.board.width, 'f', 2) + QStringLiteral(" × 1.20 cm"));
}

// The bass horn started at a 60° wall: every figure is the panel as cut,
// from its start, and says so where it is not; the window and the title
// block give one figure. Worked values from tests/geometry/board_reference.py:
// the start at x = 5.483672 cm, the middle line from the mouth 224.559372 cm
// long at the end, the bend radius at the start 64.843248 cm, the bevel
// 24.190° halfway along, at x = 97.741836 cm, the board 211.718834 ×
// 102.279617 cm.
void PanelWindowTest::readoutsOfAPanelStartedFurtherIn()
{
    PanelWindow& w = *m_window;
    w.setHornInputs(horn(45.0, 190.0, 7));
    QTest::keyClicks(box(w, "thicknessBox"), QStringLiteral("1.8"));
    QTest::keyClicks(box(w, "throatBox"), QStringLiteral("8"));
    QTest::keyClicks(box(w, "mouthAngleBox"), QStringLiteral("60"));
    QVERIFY(w.plan());
    QCOMPARE(label(w, "lengthValue")->text(), QStringLiteral("208.60 cm"));
    QCOMPARE(label(w, "bevelMiddleValue")->text(), QString::fromUtf8("24.2° at x = 97.74 cm"));
    // The panel bends tightest at its start, not 2 cm from the mouth.
    QCOMPARE(label(w, "bendValue")->text(), QStringLiteral("radius 64.84 cm at x = 5.48 cm"));
    QCOMPARE(label(w, "boardValue")->text(), QString::fromUtf8("211.72 × 102.28 × 1.80 cm"));

    const QString title = templ::MakePanelDrawing(*w.plan(), UnitSystem::Metric).titleBlock.join('\n');
    QVERIFY2(title.contains(QString::fromUtf8("\nBoard per panel 211.72 × 102.28 × 1.80 cm\n")), qPrintable(title));
    QVERIFY2(title.contains(QString::fromUtf8(", middle 24.2°,")), qPrintable(title));

    // The table's x proj counts from the mouth, and s is taken from there.
    QTRY_VERIFY_WITH_TIMEOUT(label(w, "xProjValue")->text().endsWith(QStringLiteral(" cm from x = 0")), 60000);
    const QLabel* difference = label(w, "differenceValue");
    QVERIFY2(difference->text().endsWith(QStringLiteral(" cm, s from x = 0")), qPrintable(difference->text()));
    QVERIFY2(difference->toolTip().contains(QStringLiteral("from x = 0 to 190 cm is 224.56 cm")),
             qPrintable(difference->toolTip()));
    const double xProj = label(w, "xProjValue")->text().section(' ', 0, 0).toDouble();
    QVERIFY(std::fabs(xProj - 224.56 - difference->text().section(' ', 0, 0).toDouble()) <= 0.0101);
}

void PanelWindowTest::tableXProjBeside()
{
    // The default horn's row 100 of the table: x proj 111.17 against the
    // panel's 110.969789949, in centimetres and in inches.
    PanelWindow& w = *m_window;
    QTRY_COMPARE_WITH_TIMEOUT(label(w, "xProjValue")->text(), QStringLiteral("111.17 cm"), 30000);
    QCOMPARE(label(w, "differenceValue")->text(), QStringLiteral("0.20 cm"));

    // In inches as a rule reads them: 110.969790 / 2.54 = 43.689, · 32 =
    // 1398.04, so 43 11/16; 111.169212 / 2.54 = 43.767, · 32 = 1400.56, so
    // 43 25/32.
    w.setHornInputs(horn(150.0, 100.0, 12, UnitSystem::Inches));
    QCOMPARE(label(w, "lengthValue")->text(), QStringLiteral("43.689 in (43 11/16)"));
    QTRY_COMPARE_WITH_TIMEOUT(label(w, "xProjValue")->text(), QStringLiteral("43.767 in (43 25/32)"), 30000);
    QCOMPARE(box(w, "thicknessBox")->accessibleName(), QStringLiteral("Board thickness in in"));
}

void PanelWindowTest::throatCut()
{
    // A 1" driver exit on the default horn: the panel ends at x = 86.120430790
    // with s = 97.067179238; the table is compared at its row 86.
    PanelWindow& w = *m_window;
    QTest::keyClicks(box(w, "throatBox"), QStringLiteral("2.54"));
    QVERIFY(w.plan());
    QVERIFY(w.plan()->endsAtThroat);
    QVERIFY(std::abs(w.plan()->endX - 86.120430790) < 1e-6);
    QCOMPARE(label(w, "lengthValue")->text(), QStringLiteral("97.07 cm"));
    QTRY_VERIFY_WITH_TIMEOUT(label(w, "xProjValue")->text().endsWith(QStringLiteral(" at x = 86 cm")), 30000);
    QVERIFY(label(w, "differenceValue")->text().endsWith(QStringLiteral(" at x = 86 cm")));
    QCOMPARE(w.readout()->tableRow, 86u);
}

void PanelWindowTest::noPanel_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("sides");
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("frequencyGiven");
    QTest::newRow("2 sides") << 150.0 << 100.0 << 2 << "3 to 1000 sides, not 2" << true;
    QTest::newRow("1 side") << 150.0 << 100.0 << 1 << "3 to 1000 sides, not 1" << true;
    QTest::newRow("1001 sides") << 150.0 << 100.0 << 1001 << "3 to 1000 sides, not 1001" << true;
    // The main window holds -7 sides without its sign, and 0 sides as 1.
    QTest::newRow("-7 sides") << 150.0 << 100.0 << -7 << "3 to 1000 sides, not 4294967289 (-7 wrapped around)" << true;
    QTest::newRow("sides 0") << 150.0 << 100.0 << 1 << "3 to 1000 sides, not 1" << true;
    QTest::newRow("beyond reach") << 150.0 << 1e6 << 12 << "beyond the reach" << true;
    // The main window's frequency of 0 (a run takes it as 1 Hz), and one no
    // tractrix of 1 m reaches.
    QTest::newRow("frequency 0") << 1.0 << 100.0 << 12 << "the Low freq box holds no frequency" << false;
    QTest::newRow("frequency 1e9") << 1e9 << 100.0 << 12 << "at this frequency" << true;
}

void PanelWindowTest::noPanel()
{
    QFETCH(double, hz);
    QFETCH(double, length);
    QFETCH(int, sides);
    QFETCH(QString, why);
    QFETCH(bool, frequencyGiven);
    PanelWindow& w = *m_window;
    // A board with kerfs and a throat that would do for a horn: the horn
    // has no panel, and the refusal blames the horn, not these boxes.
    w.setBoxTexts(PanelWindowTexts{"1.8", "50", "40", "0.3", "0.5", "", ""});
    HornInputs h = horn(hz, length, static_cast<std::uint32_t>(sides));
    h.frequencyGiven = frequencyGiven;
    w.setHornInputs(h);
    QVERIFY(!w.plan());
    QVERIFY2(label(w, "statusLabel")->text().contains(why), qPrintable(label(w, "statusLabel")->text()));
    // No note on any box: the window's own words on its boxes stand.
    QVERIFY2(label(w, "inputNote")->text().startsWith(QStringLiteral("Thickness: the board outside")),
             qPrintable(label(w, "inputNote")->text()));
    for (const char* name : {"thicknessBox", "throatBox", "kerfWidthBox", "kerfSkinBox", "bendBox"})
        QVERIFY2(Find<QLineEdit>(w, name)->styleSheet().isEmpty(), name);
    for (QPushButton* b : exportButtons(w))
        QVERIFY(!b->isEnabled());
    QVERIFY(!preview(w)->hasDrawing());
    QVERIFY(!w.exportTemplate(templ::TemplateFormat::Pdf));
    QVERIFY(m_asked.isEmpty());

    // The horn mended: the panel is back and can be exported.
    w.setHornInputs(horn());
    QVERIFY(w.plan());
    QCOMPARE(w.plan()->thicknessCm, 1.8);
    QVERIFY(button(w, "pdfButton")->isEnabled());
    QVERIFY2(!label(w, "statusLabel")->text().startsWith(QStringLiteral("No panel")), qPrintable(label(w, "statusLabel")->text()));
}

void PanelWindowTest::badInputMarkedAndIgnored_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("thickness not a number") << "thicknessBox" << "abc";
    QTest::newRow("thickness with two commas") << "thicknessBox" << "1,2,3";
    QTest::newRow("thickness with a unit") << "thicknessBox" << "12 mm";
    QTest::newRow("thickness below 0") << "thicknessBox" << "-1";
    QTest::newRow("thickness beyond doubles") << "thicknessBox" << "1e400";
    QTest::newRow("thickness of the mouth radius") << "thicknessBox" << "36.5";
    QTest::newRow("throat not a number") << "throatBox" << "2.5cm";
    QTest::newRow("throat wider than the mouth") << "throatBox" << "50";
    QTest::newRow("throat 0") << "throatBox" << "0";
    QTest::newRow("throat below 0") << "throatBox" << "-2";
}

void PanelWindowTest::badInputMarkedAndIgnored()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    PanelWindow& w = *m_window;
    auto* edit = w.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    const QString explanation = label(w, "inputNote")->text();
    QTest::keyClicks(edit, text);

    QVERIFY(edit->property("inputProblem").toBool());
    QCOMPARE(frameColour(edit), QColor(ui::kSetAsideMarkColour));
    QVERIFY(!edit->toolTip().isEmpty());
    QVERIFY(label(w, "inputNote")->text() != explanation);
    // Ignored: the panel is the one with no board and no throat cut.
    QVERIFY(w.plan());
    QCOMPARE(w.plan()->thicknessCm, 0.0);
    QVERIFY(!w.plan()->endsAtThroat);
    QCOMPARE(label(w, "lengthValue")->text(), QStringLiteral("110.97 cm"));
    QVERIFY(button(w, "pdfButton")->isEnabled());

    edit->clear();
    QVERIFY(!edit->property("inputProblem").toBool());
    QVERIFY(frameColour(edit) != QColor(ui::kSetAsideMarkColour));
    QCOMPARE(label(w, "inputNote")->text(), explanation);
}

void PanelWindowTest::previewIsThePanel()
{
    // The scene is the panel itself in millimetres: as long as its middle
    // line and as wide as its mouth.
    PanelWindow& w = *m_window;
    for (std::uint32_t sides : {12u, 4u}) {
        w.setHornInputs(horn(150.0, 100.0, sides));
        const PanelShape shape = *MakePanelShape(MouthRadius(150.0), sides);
        const auto mouth = *PanelStationAtX(shape, 0.0, 0.0);
        const auto end = *PanelStationAtX(shape, 100.0, 0.0);
        const QRectF scene = preview(w)->scene()->sceneRect();
        QVERIFY2(std::abs(scene.width() - end.s * 10.0) < 1e-6, qPrintable(QString::number(scene.width())));
        QVERIFY2(std::abs(scene.height() - mouth.b * 10.0) < 1e-6, qPrintable(QString::number(scene.height())));
        // Fitted: all of it in view.
        const QRectF seen = preview(w)->mapToScene(preview(w)->viewport()->rect()).boundingRect();
        QVERIFY(seen.contains(scene));
    }

    // Beyond the template limits only the outline is shown; started at a
    // 30° wall it too begins where the panel does, not at the horn's mouth.
    w.setHornInputs(horn(1.0, 20000.0, 3));
    QTest::keyClicks(box(w, "mouthAngleBox"), QStringLiteral("30"));
    const PanelPlan& plan = *w.plan();
    QVERIFY(plan.startX > 0.0);
    const auto end = *PanelStationAtX(plan.shape, plan.endX, 0.0);
    const QRectF scene = preview(w)->scene()->sceneRect();
    QCOMPARE(scene.left(), 0.0);
    QVERIFY2(std::abs(scene.width() - (end.s - plan.startS) * 10.0) < 1e-6, qPrintable(QString::number(scene.width())));
}

void PanelWindowTest::wheelZoomsAboutPointer()
{
    PanelPreview& view = *preview(*m_window);
    m_window->resize(1000, 700);
    view.fit();
    const QPoint at(view.viewport()->width() / 3, view.viewport()->height() / 2);
    const double scale = view.pixelsPerMm();
    for (int i = 0; i < 6; ++i) {
        const QPointF before = view.mapToScene(at);
        QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
        // The point under the pointer stays there, to the pixel the view
        // can scroll by.
        const QPointF after = view.mapToScene(at);
        QVERIFY2(QLineF(before, after).length() * view.pixelsPerMm() <= 1.0,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
    }
    QVERIFY(view.pixelsPerMm() > scale * 2.5);

    // Dragging pans.
    const int h = view.horizontalScrollBar()->value();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(-80, 0)), view.viewport()->mapToGlobal(QPointF(at + QPoint(-80, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at + QPoint(-80, 0));
    QCOMPARE(view.horizontalScrollBar()->value(), h + 80);

    // Fit brings the whole panel back.
    QTest::mouseClick(button(*m_window, "fitButton"), Qt::LeftButton);
    QVERIFY(view.mapToScene(view.viewport()->rect()).boundingRect().contains(view.scene()->sceneRect()));
}

void PanelWindowTest::actualSize()
{
    PanelWindow& w = *m_window;
    QTest::mouseClick(button(w, "actualSizeButton"), Qt::LeftButton);
    const double dpi = preview(w)->screen()->physicalDotsPerInchX();
    QVERIFY(std::abs(preview(w)->pixelsPerMm() - dpi / 25.4) < 1e-9);
    QCOMPARE(label(w, "zoomLabel")->text(), QStringLiteral("100 % of real size"));
    // Real size stays real size when the horn changes.
    w.setHornInputs(horn(100.0));
    QVERIFY(std::abs(preview(w)->pixelsPerMm() - dpi / 25.4) < 1e-9);
}

void PanelWindowTest::exports_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::newRow("PDF") << "pdfButton" << "panel.pdf" << "panel.pdf";
    QTest::newRow("SVG") << "svgButton" << "panel.svg" << "panel.svg";
    QTest::newRow("DXF") << "dxfButton" << "panel.dxf" << "panel.dxf";
    QTest::newRow("PDF, name without extension") << "pdfButton" << "plain" << "plain.pdf";
}

void PanelWindowTest::exports()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    PanelWindow& w = *m_window;
    m_answer = m_dir.filePath(answer);
    const QString path = m_dir.filePath(written);
    QFile::remove(path);
    QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(m_asked.size(), 1);
    QVERIFY2(QFileInfo::exists(path), qPrintable(label(w, "statusLabel")->text()));
    QVERIFY(readerAcceptsFile(path, w.readout()->length * 10.0));
    QVERIFY(label(w, "statusLabel")->text().contains(written));
}

void PanelWindowTest::exportCancelled()
{
    PanelWindow& w = *m_window;
    // The file dialog cancelled: nothing written, nothing said.
    QTest::mouseClick(button(w, "pdfButton"), Qt::LeftButton);
    QCOMPARE(m_asked.size(), 1);
    QVERIFY(label(w, "statusLabel")->text().isEmpty());

    // A place that cannot be written: said so, and nothing claimed.
    m_answer = m_dir.filePath(QStringLiteral("no/such/folder/panel.pdf"));
    QVERIFY(!w.exportTemplate(templ::TemplateFormat::Pdf));
    QVERIFY(label(w, "statusLabel")->text().startsWith(QStringLiteral("Not written")));
}

void PanelWindowTest::printTiles()
{
    // Printed as the PDF is tiled: the same pages on the same paper.
    PanelWindow& w = *m_window;
    w.setHornInputs(horn(40.0, 230.0, 8));
    Find<QComboBox>(w, "paperBox")->setCurrentIndex(Find<QComboBox>(w, "paperBox")->findText(QStringLiteral("A4")));
    m_printTo = m_dir.filePath(QStringLiteral("printed.pdf"));
    QTest::mouseClick(button(w, "printButton"), Qt::LeftButton);
    QCOMPARE(m_asked, QStringList{QStringLiteral("Print")});
    QVERIFY2(QFileInfo::exists(m_printTo), qPrintable(label(w, "statusLabel")->text()));
    m_answer = m_dir.filePath(QStringLiteral("exported.pdf"));
    QVERIFY(w.exportTemplate(templ::TemplateFormat::Pdf));
    const int printed = pdfPages(m_printTo);
    QVERIFY(printed > 1);
    QCOMPARE(printed, pdfPages(m_answer));

    // Cancelled: nothing printed.
    m_printTo.clear();
    QVERIFY(!w.printPanel());
}

void PanelWindowTest::keyboard()
{
    PanelWindow& w = *m_window;
    w.activateWindow();
    box(w, "thicknessBox")->setFocus();
    QTRY_VERIFY(box(w, "thicknessBox")->hasFocus());

    // Enter in a box, or on a focused export button, starts nothing.
    QTest::keyClick(box(w, "thicknessBox"), Qt::Key_Return);
    QTest::keyClick(box(w, "throatBox"), Qt::Key_Enter);
    button(w, "pdfButton")->setFocus();
    QTest::keyClick(button(w, "pdfButton"), Qt::Key_Return);
    QVERIFY(m_asked.isEmpty());
    for (QPushButton* b : w.findChildren<QPushButton*>())
        QVERIFY(!b->autoDefault() && !b->isDefault());

    // Every control has a name a screen reader can say.
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QPushButton*>(c) || qobject_cast<QComboBox*>(c)
            || c == preview(w) || c == sideView(w)
            || (qobject_cast<QLabel*>(c) && c->objectName().endsWith("Value")))
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    }

    // Esc closes the window.
    QTest::keyClick(box(w, "thicknessBox"), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void PanelWindowTest::printPageRange()
{
    // One spoilt tile printed again: only the pages chosen, the tiles'
    // numbers as in the whole template.
    PanelWindow& w = *m_window;
    w.setHornInputs(horn(40.0, 230.0, 8));
    Find<QComboBox>(w, "paperBox")->setCurrentIndex(Find<QComboBox>(w, "paperBox")->findText(QStringLiteral("A4")));
    m_answer = m_dir.filePath(QStringLiteral("whole.pdf"));
    QVERIFY(w.exportTemplate(templ::TemplateFormat::Pdf));
    const int whole = pdfPages(m_answer);
    QVERIFY(whole > 4);

    m_printTo = m_dir.filePath(QStringLiteral("range.pdf"));
    m_printRange.addRange(3, 4);
    QVERIFY2(w.printPanel(), qPrintable(label(w, "statusLabel")->text()));
    QCOMPARE(m_offeredPages, whole);
    QCOMPARE(pdfPages(m_printTo), 2);
    // The same pages as the whole template's 3 and 4: the same text on them.
    QByteArray printed, exported;
    QVERIFY(readerAccepts(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                        QStringLiteral("2"), m_printTo, QStringLiteral("-")}, &printed));
    QVERIFY(readerAccepts(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"),
                                                        QStringLiteral("4"), m_answer, QStringLiteral("-")}, &exported));
    QCOMPARE(printed, exported);

    // A range past the last page prints nothing and says so.
    m_printRange = {};
    m_printRange.addPage(whole + 1);
    QVERIFY(!w.printPanel());
    QVERIFY(label(w, "statusLabel")->text().startsWith(QStringLiteral("Not printed")));
}

void PanelWindowTest::printOnAnotherPaper()
{
    PanelWindow& w = *m_window;
    Find<QComboBox>(w, "paperBox")->setCurrentIndex(Find<QComboBox>(w, "paperBox")->findText(QStringLiteral("A4")));
    m_printTo = m_dir.filePath(QStringLiteral("a5.pdf"));
    // A paper the tiles are not laid out for: nothing printed on it.
    m_printPaper = QPageSize::A5;
    QVERIFY(!w.printPanel());
    QVERIFY(!QFileInfo::exists(m_printTo));
    QVERIFY2(label(w, "statusLabel")->text().contains(QStringLiteral("A5")),
             qPrintable(label(w, "statusLabel")->text()));

    // A3 in the printer: the tiles are laid out for A3.
    m_printPaper = QPageSize::A3;
    m_printTo = m_dir.filePath(QStringLiteral("a3.pdf"));
    QVERIFY2(w.printPanel(), qPrintable(label(w, "statusLabel")->text()));
    QVERIFY(label(w, "statusLabel")->text().contains(QStringLiteral("A3")));
    QByteArray info;
    QVERIFY(readerAccepts(QStringLiteral("pdfinfo"), {m_printTo}, &info));
    QVERIFY2(info.contains("842 x 1191") || info.contains("1191 x 842"), info.constData());

    // Pages chosen from the A4 tiles are not printed from the A3 ones.
    m_printRange.addPage(2);
    QVERIFY(!w.printPanel());
    QVERIFY(label(w, "statusLabel")->text().startsWith(QStringLiteral("Not printed")));
}

void PanelWindowTest::noFrequencyNoPanel()
{
    // No frequency in the main window's box: no panel of 1 Hz, no export,
    // no print, and the reason in words.
    PanelWindow& w = *m_window;
    HornInputs none = horn(1.0);
    none.frequencyGiven = false;
    w.setHornInputs(none);
    QVERIFY(!w.plan());
    QCOMPARE(label(w, "statusLabel")->text(), QStringLiteral("No panel: the Low freq box holds no frequency."));
    for (QPushButton* b : exportButtons(w))
        QVERIFY(!b->isEnabled());
    QVERIFY(!preview(w)->hasDrawing());
    QVERIFY(!w.exportTemplate(templ::TemplateFormat::Svg));
    QVERIFY(!w.printPanel());
    QVERIFY(m_asked.isEmpty());

    // Boxes read otherwise than typed: the panel is made, and says of what.
    HornInputs read = horn(12.0, 2.0);
    read.boxNotes = QStringList{QStringLiteral("Low freq (Hz): read as 12 Hz"), QStringLiteral("Length (cm): taken as 2 cm")};
    w.setHornInputs(read);
    QVERIFY(w.plan());
    QCOMPARE(label(w, "hornNote")->text(), QStringLiteral("Low freq (Hz): read as 12 Hz; Length (cm): taken as 2 cm"));
    w.setHornInputs(horn());
    QVERIFY(label(w, "hornNote")->text().isEmpty());
}

void PanelWindowTest::lateXProjAnswerIgnored()
{
    // Horn A's x proj arrives after horn B was typed: B's figures stay.
    PanelWindow& w = *m_window;
    auto* xProj = w.findChild<TableXProj*>();
    QVERIFY(xProj);
    QSignalSpy answers(xProj, &TableXProj::answered);
    QTRY_COMPARE_WITH_TIMEOUT(label(w, "xProjValue")->text(), QStringLiteral("111.17 cm"), 30000);
    QVERIFY(!answers.isEmpty());
    const quint64 jobA = answers.constLast().at(0).value<quint64>();
    const double xProjA = answers.constLast().at(2).toDouble();

    w.setHornInputs(horn(87.5, 57.0, 4));
    const QString waiting = label(w, "xProjValue")->text();
    emit xProj->answered(jobA, true, xProjA);
    QCOMPARE(label(w, "xProjValue")->text(), waiting);
    QVERIFY(label(w, "differenceValue")->text().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(label(w, "xProjValue")->text() != waiting, 30000);
    const QString shownB = label(w, "xProjValue")->text();
    QVERIFY(shownB != QStringLiteral("111.17 cm"));
    emit xProj->answered(jobA, true, xProjA);
    QCOMPARE(label(w, "xProjValue")->text(), shownB);
}

void PanelWindowTest::xProjOnlyWhenTheHornChanges()
{
    // The table's x proj depends on the horn and the accuracy zones, not on
    // the board: typing a thickness starts no run, and the figure stays.
    PanelWindow& w = *m_window;
    auto* xProj = w.findChild<TableXProj*>();
    QVERIFY(xProj);
    QTRY_COMPARE_WITH_TIMEOUT(label(w, "xProjValue")->text(), QStringLiteral("111.17 cm"), 30000);
    const quint64 jobs = xProj->jobsStarted();
    const QString difference = label(w, "differenceValue")->text();
    box(w, "thicknessBox")->setFocus();
    QTest::keyClicks(box(w, "thicknessBox"), QStringLiteral("1.8"));
    QCOMPARE(box(w, "thicknessBox")->text(), QStringLiteral("1.8"));
    QCOMPARE(xProj->jobsStarted(), jobs);
    QVERIFY(!xProj->working());
    QCOMPARE(label(w, "xProjValue")->text(), QStringLiteral("111.17 cm"));
    QCOMPARE(label(w, "differenceValue")->text(), difference);

    // A drag of the accuracy ruler: many zones in a row, one run for the
    // last of them once the ruler rests.
    HornInputs dragged = horn();
    for (int step = 1; step <= 8; ++step) {
        dragged.zones.highEnd = 0.1 + 0.01 * step;
        w.setHornInputs(dragged);
    }
    QCOMPARE(xProj->jobsStarted(), jobs);
    QTRY_COMPARE_WITH_TIMEOUT(xProj->jobsStarted(), jobs + 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(label(w, "xProjValue")->text().endsWith(QStringLiteral(" cm")), 30000);
    QVERIFY(!xProj->working());
    QCOMPARE(xProj->jobsStarted(), jobs + 1);
}

void PanelWindowTest::hidingCancelsXProj()
{
    // A 200 m horn's x proj takes seconds: hiding the window ends its run
    // there and then; shown again, the window asks afresh.
    PanelWindow& w = *m_window;
    auto* xProj = w.findChild<TableXProj*>();
    QVERIFY(xProj);
    w.setHornInputs(horn(40.0, 20000.0, 8));
    QVERIFY(xProj->working());
    const quint64 jobs = xProj->jobsStarted();
    QSignalSpy answers(xProj, &TableXProj::answered);
    w.hide();
    QVERIFY(!xProj->working());
    QCoreApplication::processEvents();
    QVERIFY(answers.isEmpty());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(xProj->jobsStarted(), jobs + 1);
    QVERIFY(xProj->working());
    QCOMPARE(label(w, "xProjValue")->text(), QStringLiteral("working it out..."));
}

void PanelWindowTest::unitSwitchKeepsTheBoard()
{
    // The board stays the board: 1.8 cm shows as 0.709 in and comes back as
    // 1.8 cm, the panel made of 1.8 cm all along. A comma reads as a point.
    PanelWindow& w = *m_window;
    QTest::keyClicks(box(w, "thicknessBox"), QStringLiteral("1,8"));
    QTest::keyClicks(box(w, "throatBox"), QStringLiteral("2.54"));
    QVERIFY(!box(w, "thicknessBox")->property("inputProblem").toBool());
    QCOMPARE(w.plan()->thicknessCm, 1.8);
    const double s = w.readout()->length;

    w.setHornInputs(horn(150.0, 100.0 / 2.54 * 2.54, 12, UnitSystem::Inches));
    QCOMPARE(box(w, "thicknessBox")->text(), QStringLiteral("0.71"));
    QCOMPARE(box(w, "throatBox")->text(), QStringLiteral("1"));
    QCOMPARE(w.plan()->thicknessCm, 1.8);
    QCOMPARE(*w.plan()->throatRadiusCm, 2.54);
    QCOMPARE(w.readout()->length, s);
    QVERIFY2(label(w, "boardValue")->text().contains(QStringLiteral(" \u00D7 0.709 in ("))
                 && label(w, "boardValue")->text().endsWith(QStringLiteral(" \u00D7 23/32)")),
             qPrintable(label(w, "boardValue")->text()));

    w.setHornInputs(horn());
    QCOMPARE(box(w, "thicknessBox")->text(), QStringLiteral("1.8"));
    QCOMPARE(box(w, "throatBox")->text(), QStringLiteral("2.54"));
    QCOMPARE(w.plan()->thicknessCm, 1.8);

    // Typed in inches: the text is the value again.
    w.setHornInputs(horn(150.0, 100.0, 12, UnitSystem::Inches));
    box(w, "thicknessBox")->clear();
    QTest::keyClicks(box(w, "thicknessBox"), QStringLiteral("0.5"));
    QCOMPARE(w.plan()->thicknessCm, 0.5 * 2.54);
    w.setHornInputs(horn());
    QCOMPARE(box(w, "thicknessBox")->text(), QStringLiteral("1.27"));

    // A box that holds no number is left as typed.
    box(w, "throatBox")->setText(QStringLiteral("abc"));
    w.setHornInputs(horn(150.0, 100.0, 12, UnitSystem::Inches));
    QCOMPARE(box(w, "throatBox")->text(), QStringLiteral("abc"));
}

void PanelWindowTest::throatNeverReached()
{
    // A 1 cm throat on a 10 cm horn whose radius there is still some 25 cm:
    // the panel runs its length and the window says why it has no cut.
    PanelWindow& w = *m_window;
    w.setHornInputs(horn(150.0, 10.0));
    QTest::keyClicks(box(w, "throatBox"), QStringLiteral("1"));
    QVERIFY(w.plan());
    QVERIFY(!w.plan()->endsAtThroat);
    QVERIFY2(label(w, "statusLabel")->text().contains(QStringLiteral("(throat radius 1.00 cm lies further in)")),
             qPrintable(label(w, "statusLabel")->text()));
}

void PanelWindowTest::sideViewReadable_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("throat");
    QTest::addColumn<bool>("stretched");
    QTest::newRow("default horn") << 150.0 << 100.0 << "" << false;
    QTest::newRow("beyond reach, throat cut") << 150.0 << 1e6 << "2.54" << false;
    QTest::newRow("5000 cm") << 150.0 << 5000.0 << "" << true;
    QTest::newRow("bass horn") << 60.0 << 150.0 << "" << false;
    QTest::newRow("10 cm") << 150.0 << 10.0 << "" << true;
    QTest::newRow("12 Hz, 2 cm") << 12.0 << 2.0 << "" << true;
}

void PanelWindowTest::sideViewReadable()
{
    QFETCH(double, hz);
    QFETCH(double, length);
    QFETCH(QString, throat);
    QFETCH(bool, stretched);
    PanelWindow& w = *m_window;
    w.resize(1000, 700);
    w.setHornInputs(horn(hz, length));
    QTest::keyClicks(box(w, "throatBox"), throat);
    QVERIFY(w.plan());
    QApplication::processEvents();

    // Plotted to the panel's end at least, with the profile all the way.
    const HornSideView& view = *sideView(w);
    const HornSideView::Layout l = view.layOut();
    QVERIFY(!l.plot.isEmpty());
    QVERIFY(l.xEnd >= w.plan()->endX - 1e-9);
    QVERIFY(view.curves().h.back().x() >= w.plan()->endX - 1e-6);
    // Not a strip: the horn fills half the view's height and a quarter of
    // its width at least.
    QVERIFY2(l.plot.height() >= 0.45 * view.height(), qPrintable(QString::number(l.plot.height())));
    QVERIFY2(l.plot.width() >= 0.2 * view.width(), qPrintable(QString::number(l.plot.width())));
    QCOMPARE(l.stretched, stretched);
    // Numbers apart from one another and inside the view.
    // with a space of a digit between two along x.
    const double digit = view.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int alongX = 0;
    for (std::size_t i = 0; i < l.ticks.size(); ++i) {
        QVERIFY2(view.rect().contains(l.ticks[i].box.toAlignedRect()), qPrintable(l.ticks[i].text));
        alongX += l.ticks[i].box.top() > l.plot.bottom();
        for (std::size_t j = i + 1; j < l.ticks.size(); ++j)
            QVERIFY2(!l.ticks[i].box.adjusted(-digit / 2, 0, digit / 2, 0).intersects(l.ticks[j].box),
                     qPrintable(l.ticks[i].text + QStringLiteral(" / ") + l.ticks[j].text));
    }
    QVERIFY(alongX >= 2);
}

void PanelWindowTest::layoutStaysStill()
{
    // Messages come and go; the panel, the figures and the buttons stay put.
    PanelWindow& w = *m_window;
    w.resize(1000, 700);
    QApplication::processEvents();
    const auto places = [&w] {
        QApplication::processEvents();
        QList<QRect> r;
        for (QWidget* c :
             std::initializer_list<QWidget*>{preview(w), sideView(w), label(w, "lengthValue"), label(w, "panelsValue"),
                                             button(w, "pdfButton"), button(w, "printButton"), box(w, "thicknessBox")})
            r << QRect(c->mapTo(&w, QPoint(0, 0)), c->size());
        return r;
    };
    const QList<QRect> still = places();

    QTest::keyClicks(box(w, "thicknessBox"), QStringLiteral("abc"));
    QTest::keyClicks(box(w, "throatBox"), QStringLiteral("50"));
    QCOMPARE(places(), still);
    box(w, "thicknessBox")->clear();
    box(w, "throatBox")->setText(QStringLiteral("2.54"));
    QCOMPARE(places(), still);
    HornInputs noted = horn(12.0, 2.0, 12);
    noted.boxNotes = QStringList{QStringLiteral("Low freq (Hz): read as 12 Hz"), QStringLiteral("Length (cm): taken as 2 cm"),
                                 QStringLiteral("Number of sides: read as 12 sides")};
    w.setHornInputs(noted);
    QCOMPARE(places(), still);
    HornInputs none = horn();
    none.frequencyGiven = false;
    w.setHornInputs(none);
    QCOMPARE(places(), still);
    box(w, "throatBox")->clear();
    w.setHornInputs(horn());
    QCOMPARE(places(), still);
}

void PanelWindowTest::sideViewStatesItsStretch_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("stretch");   // none, along or across
    QTest::newRow("default horn, wide window") << QSize(2400, 900) << 150.0 << 100.0 << "none";
    QTest::newRow("bass horn, wide window") << QSize(2400, 900) << 60.0 << 150.0 << "none";
    QTest::newRow("10 cm, wide window") << QSize(2400, 900) << 150.0 << 10.0 << "along";
    QTest::newRow("10 cm") << QSize(1000, 700) << 150.0 << 10.0 << "along";
    QTest::newRow("12 Hz, 2 cm") << QSize(1000, 700) << 12.0 << 2.0 << "along";
    QTest::newRow("5000 cm") << QSize(1000, 700) << 150.0 << 5000.0 << "across";
}

void PanelWindowTest::sideViewStatesItsStretch()
{
    // A view stretched one way says by how much, and that is what it drew:
    // the plot's own width and height against the horn's length and its
    // widest, the corner radius R at the mouth.
    QFETCH(QSize, window);
    QFETCH(double, hz);
    QFETCH(double, length);
    QFETCH(QString, stretch);
    PanelWindow& w = *m_window;
    w.resize(window);
    w.setHornInputs(horn(hz, length));
    QVERIFY(w.plan());
    QApplication::processEvents();
    const HornSideView::Layout l = sideView(w)->layOut();
    QVERIFY(!l.plot.isEmpty());
    const double widest = 2.0 * w.plan()->shape.kR * w.plan()->shape.a;
    const double along = l.plot.width() / l.xEnd;     // px per cm
    const double across = l.plot.height() / widest;
    if (stretch == QLatin1String("none")) {
        QCOMPARE(l.xTitle, QStringLiteral("x (cm)"));
        QVERIFY2(std::abs(along / across - 1.0) < 1e-9, qPrintable(QString::number(along / across)));
        return;
    }
    const QRegularExpression said(QStringLiteral("^x \\(cm\\); (along|across) drawn ([0-9.]+) times larger$"));
    const QRegularExpressionMatch m = said.match(l.xTitle);
    QVERIFY2(m.hasMatch(), qPrintable(l.xTitle));
    QCOMPARE(m.captured(1), stretch);
    const double factor = m.captured(2).toDouble();
    const double drawn = stretch == QLatin1String("along") ? along / across : across / along;
    QVERIFY2(std::abs(drawn / factor - 1.0) < 1e-9,
             qPrintable(QStringLiteral("said %1, drawn %2").arg(factor).arg(drawn, 0, 'g', 10)));
    // A stretch worth making: never one that reads as 1 or a little more.
    QVERIFY2(factor >= 1.5, qPrintable(l.xTitle));
}

void PanelWindowTest::everyBoxHasALabel_data()
{
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<bool>("panel");
    QTest::newRow("cm") << UnitSystem::Metric << true;
    QTest::newRow("inches") << UnitSystem::Inches << true;
    QTest::newRow("no panel") << UnitSystem::Metric << false;
}

void PanelWindowTest::everyBoxHasALabel()
{
    // Every box has a label beside it, which names it, shows whole, and
    // whose underlined key takes the keyboard to it.
    QFETCH(UnitSystem, units);
    QFETCH(bool, panel);
    PanelWindow& w = *m_window;
    HornInputs in = horn(150.0, 100.0, 12, units);
    in.frequencyGiven = panel;
    w.setHornInputs(in);
    QCOMPARE(w.plan().has_value(), panel);
    QApplication::processEvents();
    const QList<QLabel*> labels = w.findChildren<QLabel*>();
    const QList<QLineEdit*> boxes = w.findChildren<QLineEdit*>();
    QVERIFY(boxes.size() >= 7);
    for (QLineEdit* b : boxes) {
        QLabel* named = nullptr;
        for (QLabel* l : labels)
            if (l->buddy() == b)
                named = l;
        QVERIFY2(named, qPrintable(b->objectName()));
        const QString words = QString(named->text()).remove(QLatin1Char('&'));
        QVERIFY2(!words.trimmed().isEmpty() && named->isVisible(), qPrintable(b->objectName()));
        QVERIFY2(named->text().contains(QLatin1Char('&')), qPrintable(words));
        QVERIFY2(ShowsAllItsText(named), qPrintable(words));
        // On the box's row.
        const QRect lr(named->mapTo(&w, QPoint()), named->size());
        const QRect br(b->mapTo(&w, QPoint()), b->size());
        QVERIFY2(std::abs(lr.center().y() - br.center().y()) < br.height() / 2 && lr.right() < br.left(),
                 qPrintable(words));
        if (words.contains(QLatin1Char('(')) && !words.contains(QChar(0x00B0)))
            QVERIFY2(words.contains(units == UnitSystem::Inches ? QStringLiteral("(in)") : QStringLiteral("(cm)")),
                     qPrintable(words));
    }
}

namespace {

// Whether text typed into the box shows whole, the box not scrolling it.
bool showsWhole(QLineEdit* box, const QString& text)
{
    const QString before = box->text();
    box->setText(text);
    box->setCursorPosition(0);
    box->grab();                                  // painted from the start
    const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(static_cast<int>(text.size()));
    box->grab();                                  // scrolled, if it must be, to the end
    box->setCursorPosition(0);
    const bool whole = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() == start;
    box->setText(before);
    return whole;
}

} // namespace

void PanelWindowTest::nothingClipped_data()
{
    QTest::addColumn<QSize>("window");   // empty: as it opens
    QTest::newRow("as it opens") << QSize();
    QTest::newRow("980 x 880") << QSize(980, 880);
}

void PanelWindowTest::nothingClipped()
{
    QFETCH(QSize, window);
    PanelWindow& w = *m_window;
    if (window.isValid())
        w.resize(window);
    // Every figure and note filled in: a board with kerfs, a flange.
    for (const auto& [name, text] : {std::pair{"thicknessBox", "1.8"}, std::pair{"bendBox", "30"},
                                     std::pair{"kerfWidthBox", "0.32"}, std::pair{"kerfSkinBox", "0.3"},
                                     std::pair{"mouthAngleBox", "80"}})
        box(w, name)->setText(QString::fromLatin1(text));
    QVERIFY(w.plan());
    QApplication::processEvents();

    // A number as long as a builder types shows whole in every box.
    for (QLineEdit* b : w.findChildren<QLineEdit*>())
        QVERIFY2(showsWhole(b, QStringLiteral("12.345")), qPrintable(b->objectName()));
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            QVERIFY2(ShowsAllItsText(l), qPrintable(l->objectName() + QStringLiteral(": ") + l->text()));
    for (QPushButton* b : w.findChildren<QPushButton*>())
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
    QVERIFY(Find<QComboBox>(w, "paperBox")->width() >= Find<QComboBox>(w, "paperBox")->minimumSizeHint().width());
}

void PanelWindowTest::tabGoesInReadingOrder()
{
    // Down the left column, then down the right one: on a row from left to
    // right, and every control once.
    PanelWindow& w = *m_window;
    box(w, "mouthAngleBox")->setText(QStringLiteral("80"));   // both plates, both buttons enabled
    // Tall enough for the right column to show whole, as it reads.
    w.resize(1000, 1600);
    QApplication::processEvents();
    QVERIFY(WhollyInSight(Find<QWidget>(w, "platesGroup")));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QList<QWidget*> reached{preview(w)};
    preview(w)->setFocus();
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == reached.first())
            break;
        reached << QApplication::focusWidget();
    }
    QCOMPARE(QApplication::focusWidget(), reached.first());

    QList<QWidget*> controls;
    for (QWidget* c : w.findChildren<QWidget*>())
        if ((c->focusPolicy() & Qt::TabFocus) && c->isVisible() && c->isEnabled() && !c->focusProxy())
            controls << c;
    const auto names = [](QList<QWidget*> list) {
        QStringList n;
        for (QWidget* c : list)
            n << c->objectName() + QLatin1Char('/') + QLatin1String(c->metaObject()->className());
        return n;
    };
    QStringList all = names(controls), inTabOrder = names(reached);
    all.sort();
    inTabOrder.sort();
    QCOMPARE(inTabOrder, all);

    const int rightColumn = Find<QWidget>(w, "rightScroll")->mapTo(&w, QPoint()).x();
    const auto place = [&w](QWidget* c) { return QRect(c->mapTo(&w, QPoint()), c->size()); };
    const auto column = [&](QWidget* c) { return place(c).center().x() >= rightColumn ? 1 : 0; };
    for (qsizetype i = 0; i + 1 < reached.size(); ++i) {
        QWidget* a = reached[i];
        QWidget* b = reached[i + 1];
        const QRect ra = place(a), rb = place(b);
        const bool sameRow = ra.top() <= rb.bottom() && rb.top() <= ra.bottom();
        const bool readsOn = column(a) < column(b)
                             || (column(a) == column(b) && (sameRow ? ra.left() < rb.left() : ra.bottom() < rb.top()));
        QVERIFY2(readsOn, qPrintable(a->objectName() + QStringLiteral(" then ") + b->objectName()));
    }
    // The window opens with the first box in focus.
    PanelWindow fresh;
    fresh.setHornInputs(horn());
    fresh.show();
    QVERIFY(QTest::qWaitForWindowActive(&fresh));
    QCOMPARE(QApplication::focusWidget(), Find<QWidget>(fresh, "thicknessBox"));
}

void PanelWindowTest::statusInSightAtSmallSize_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("starts");
    QTest::newRow("written") << "panel.pdf" << "Written: panel.pdf";
    QTest::newRow("not written") << "no/such/folder/with/a/rather/long/name/for/a/folder/panel.pdf" << "Not written: ";
}

void PanelWindowTest::statusInSightAtSmallSize()
{
    // What an export did is seen at once, at the window's smallest size,
    // without scrolling anything.
    QFETCH(QString, answer);
    QFETCH(QString, starts);
    PanelWindow& w = *m_window;
    w.resize(1, 1);   // as small as the window goes
    QApplication::processEvents();
    m_answer = m_dir.filePath(answer);
    QCOMPARE(w.exportTemplate(templ::TemplateFormat::Pdf), starts.startsWith(QLatin1String("Written")));
    QApplication::processEvents();
    QLabel* status = label(w, "statusLabel");
    QVERIFY2(status->text().startsWith(starts), qPrintable(status->text()));
    QVERIFY(WhollyInSight(status));
    QVERIFY2(ShowsAllItsText(status), qPrintable(QStringLiteral("%1 px for %2").arg(status->height()).arg(status->text())));
    // At the window's bottom edge, under everything else.
    QCOMPARE(QRect(status->parentWidget()->mapTo(&w, QPoint()), status->parentWidget()->size()).bottom(),
             w.rect().bottom());
}

void PanelWindowTest::bendArrowHasWords()
{
    // Fitted, the drawing's own words are far too small to be drawn; the
    // arrow that shows which way the board bends still says so. Its words
    // are ink the drawing alone does not put there.
    PanelWindow& w = *m_window;
    w.resize(980, 880);
    box(w, "thicknessBox")->setText(QStringLiteral("1.8"));
    QApplication::processEvents();
    PanelPreview& view = *preview(w);
    view.fit();
    QVERIFY(view.pixelsPerMm() * 3.0 < 4.0);   // labels left out at this zoom
    templ::PanelDrawing drawing = templ::MakePanelDrawing(*w.plan(), UnitSystem::Metric);
    QVERIFY(!drawing.bendArrow.empty());
    view.setDrawing(drawing);
    view.fit();
    const QImage withWords = view.grab().toImage();
    drawing.bendArrow.clear();
    view.setDrawing(drawing);
    view.fit();
    const QImage without = view.grab().toImage();
    QCOMPARE(withWords.size(), without.size());
    // Rows where the two differ: the arrow's line, and the words under it,
    // a line of text high at the least.
    int rows = 0;
    for (int y = 0; y < withWords.height(); ++y)
        for (int x = 0; x < withWords.width(); ++x)
            if (withWords.pixel(x, y) != without.pixel(x, y)) {
                ++rows;
                break;
            }
    QVERIFY2(rows >= view.fontMetrics().ascent(), qPrintable(QString::number(rows)));
}

QTEST_MAIN(PanelWindowTest)
#include "panel_window_test.moc"
