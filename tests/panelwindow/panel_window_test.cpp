// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/panel.h"
#include "geometry/profile.h"
#include "panelwindow/horn_side_view.h"
#include "panelwindow/panel_preview.h"
#include "panelwindow/board_bending.h"
#include "panelwindow/panel_window.h"

#include <QComboBox>
#include <QMap>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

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

QString cm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" cm");
}

QString deg(double radians)
{
    return QString::number(radians * kDeg, 'f', 2) + QChar(0x00B0);
}

} // namespace

class PanelWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readoutOfOneHorn_data();
    void readoutOfOneHorn();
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
    void keyboard();

private:
    std::unique_ptr<PanelWindow> m_window;
    QStringList m_asked;              // captions of the file dialogs asked
    QString m_answer;                 // what the file dialog answers
    QString m_printTo;                // the print dialog prints to this PDF; empty: cancel
    QTemporaryDir m_dir;
};

void PanelWindowTest::init()
{
    m_asked.clear();
    m_answer.clear();
    m_printTo.clear();
    PanelWindowDialogs dialogs;
    dialogs.saveFileName = [this](QWidget*, const QString& caption, const QString&, const QString&, const QString&) {
        m_asked << caption;
        return m_answer;
    };
    dialogs.print = [this](QWidget*, QPrinter& printer) {
        m_asked << QStringLiteral("Print");
        if (m_printTo.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_printTo);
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
    QTest::keyClicks(w.thicknessBox, thickness);
    QVERIFY(w.plan());

    const PanelShape shape = *MakePanelShape(MouthRadius(hz), static_cast<std::uint32_t>(sides));
    const auto mouth = *PanelStationAtX(shape, 0.0, 1.2);
    const auto middle = *PanelStationAtX(shape, length / 2.0, 1.2);
    const auto bend = *PanelStationAtX(shape, 2.0, 1.2);
    QCOMPARE(w.lengthValue->text(), cm(s));
    QCOMPARE(w.bevelEndValue->text(), QString::number(bevelDeg, 'f', 2) + QChar(0x00B0));
    QCOMPARE(w.bevelMouthValue->text(), deg(0.0));
    QCOMPARE(w.bevelMiddleValue->text(), deg(middle.bevel) + QStringLiteral(" at x = ") + cm(length / 2.0));
    QCOMPARE(w.widthValue->text(), cm(mouth.b));
    QCOMPARE(w.bendValue->text(), QStringLiteral("radius ") + cm(bend.rho) + QStringLiteral(" at x = ") + cm(2.0));
    QCOMPARE(w.panelsValue->text(), QString::number(sides));

    // The board: as long as the panel, as thick as typed, and no narrower
    // than either face anywhere along it, the end's outer face included.
    const PanelReadout& r = *w.readout();
    QCOMPARE(r.boardLength, r.length);
    QVERIFY(std::abs(r.length - s) < 1e-6);
    QVERIFY(r.boardWidth >= bOut);
    for (double x = 0.0; x <= length; x += 0.25) {
        const auto st = *PanelStationAtX(shape, x, 1.2);
        QVERIFY2(r.boardWidth >= std::max(st.b, st.bOut) - 1e-9, qPrintable(QString::number(x)));
    }
    QCOMPARE(w.boardValue->text(), QString::number(r.length, 'f', 2) + QStringLiteral(" × ")
                                       + QString::number(r.boardWidth, 'f', 2) + QStringLiteral(" × 1.20 cm"));
}

void PanelWindowTest::tableXProjBeside()
{
    // The default horn's row 100 of the table: x proj 111.17 against the
    // panel's 110.969789949, in centimetres and in inches.
    PanelWindow& w = *m_window;
    QTRY_COMPARE_WITH_TIMEOUT(w.xProjValue->text(), QStringLiteral("111.17 cm"), 30000);
    QCOMPARE(w.differenceValue->text(), QStringLiteral("0.20 cm"));

    w.setHornInputs(horn(150.0, 100.0, 12, UnitSystem::Inches));
    QCOMPARE(w.lengthValue->text(), QStringLiteral("43.69 in"));
    QTRY_COMPARE_WITH_TIMEOUT(w.xProjValue->text(), QStringLiteral("43.77 in"), 30000);
    QCOMPARE(w.thicknessBox->accessibleName(), QStringLiteral("Board thickness in in"));
}

void PanelWindowTest::throatCut()
{
    // A 1" driver exit on the default horn: the panel ends at x = 86.120430790
    // with s = 97.067179238; the table is compared at its row 86.
    PanelWindow& w = *m_window;
    QTest::keyClicks(w.throatBox, QStringLiteral("2.54"));
    QVERIFY(w.plan());
    QVERIFY(w.plan()->endsAtThroat);
    QVERIFY(std::abs(w.plan()->endX - 86.120430790) < 1e-6);
    QCOMPARE(w.lengthValue->text(), QStringLiteral("97.07 cm"));
    QTRY_VERIFY_WITH_TIMEOUT(w.xProjValue->text().endsWith(QStringLiteral(" at x = 86 cm")), 30000);
    QVERIFY(w.differenceValue->text().endsWith(QStringLiteral(" at x = 86 cm")));
    QCOMPARE(w.readout()->tableRow, 86u);
}

void PanelWindowTest::noPanel_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("sides");
    QTest::addColumn<QString>("why");
    QTest::newRow("2 sides") << 150.0 << 100.0 << 2 << "at least 3 sides";
    QTest::newRow("1 side") << 150.0 << 100.0 << 1 << "at least 3 sides";
    QTest::newRow("beyond reach") << 150.0 << 1e6 << 12 << "beyond the reach";
}

void PanelWindowTest::noPanel()
{
    QFETCH(double, hz);
    QFETCH(double, length);
    QFETCH(int, sides);
    QFETCH(QString, why);
    PanelWindow& w = *m_window;
    w.setHornInputs(horn(hz, length, static_cast<std::uint32_t>(sides)));
    QVERIFY(!w.plan());
    QVERIFY2(w.statusLabel->text().contains(why), qPrintable(w.statusLabel->text()));
    for (QPushButton* b : {w.pdfButton, w.svgButton, w.dxfButton, w.printButton})
        QVERIFY(!b->isEnabled());
    QVERIFY(!w.preview->hasDrawing());
    QVERIFY(!w.exportTemplate(templ::TemplateFormat::Pdf));
    QVERIFY(m_asked.isEmpty());

    // The horn mended: the panel is back and can be exported.
    w.setHornInputs(horn());
    QVERIFY(w.plan());
    QVERIFY(w.pdfButton->isEnabled());
    QVERIFY(w.statusLabel->text().isEmpty());
}

void PanelWindowTest::badInputMarkedAndIgnored_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("thickness not a number") << "thicknessBox" << "abc";
    QTest::newRow("thickness with a comma") << "thicknessBox" << "1,2";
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
    const QString explanation = w.inputNote->text();
    QTest::keyClicks(edit, text);

    QVERIFY(edit->property("inputProblem").toBool());
    QVERIFY(!edit->toolTip().isEmpty());
    QVERIFY(w.inputNote->text() != explanation);
    // Ignored: the panel is the one with no board and no throat cut.
    QVERIFY(w.plan());
    QCOMPARE(w.plan()->thicknessCm, 0.0);
    QVERIFY(!w.plan()->endsAtThroat);
    QCOMPARE(w.lengthValue->text(), QStringLiteral("110.97 cm"));
    QVERIFY(w.pdfButton->isEnabled());

    edit->clear();
    QVERIFY(!edit->property("inputProblem").toBool());
    QCOMPARE(w.inputNote->text(), explanation);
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
        const QRectF scene = w.preview->scene()->sceneRect();
        QVERIFY2(std::abs(scene.width() - end.s * 10.0) < 1e-6, qPrintable(QString::number(scene.width())));
        QVERIFY2(std::abs(scene.height() - mouth.b * 10.0) < 1e-6, qPrintable(QString::number(scene.height())));
        // Fitted: all of it in view.
        const QRectF seen = w.preview->mapToScene(w.preview->viewport()->rect()).boundingRect();
        QVERIFY(seen.contains(scene));
    }
}

void PanelWindowTest::wheelZoomsAboutPointer()
{
    PanelPreview& view = *m_window->preview;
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
    QTest::mouseClick(m_window->fitButton, Qt::LeftButton);
    QVERIFY(view.mapToScene(view.viewport()->rect()).boundingRect().contains(view.scene()->sceneRect()));
}

void PanelWindowTest::actualSize()
{
    PanelWindow& w = *m_window;
    QTest::mouseClick(w.actualSizeButton, Qt::LeftButton);
    const double dpi = w.preview->screen()->physicalDotsPerInchX();
    QVERIFY(std::abs(w.preview->pixelsPerMm() - dpi / 25.4) < 1e-9);
    QCOMPARE(w.zoomLabel->text(), QStringLiteral("100 % of real size"));
    // Real size stays real size when the horn changes.
    w.setHornInputs(horn(100.0));
    QVERIFY(std::abs(w.preview->pixelsPerMm() - dpi / 25.4) < 1e-9);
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
    QVERIFY2(QFileInfo::exists(path), qPrintable(w.statusLabel->text()));
    QVERIFY(readerAcceptsFile(path, w.readout()->length * 10.0));
    QVERIFY(w.statusLabel->text().contains(written));
}

void PanelWindowTest::exportCancelled()
{
    PanelWindow& w = *m_window;
    // The file dialog cancelled: nothing written, nothing said.
    QTest::mouseClick(w.pdfButton, Qt::LeftButton);
    QCOMPARE(m_asked.size(), 1);
    QVERIFY(w.statusLabel->text().isEmpty());

    // A place that cannot be written: said so, and nothing claimed.
    m_answer = m_dir.filePath(QStringLiteral("no/such/folder/panel.pdf"));
    QVERIFY(!w.exportTemplate(templ::TemplateFormat::Pdf));
    QVERIFY(w.statusLabel->text().startsWith(QStringLiteral("Not written")));
}

void PanelWindowTest::printTiles()
{
    // Printed as the PDF is tiled: the same pages on the same paper.
    PanelWindow& w = *m_window;
    w.setHornInputs(horn(40.0, 230.0, 8));
    w.paperBox->setCurrentIndex(w.paperBox->findText(QStringLiteral("A4")));
    m_printTo = m_dir.filePath(QStringLiteral("printed.pdf"));
    QTest::mouseClick(w.printButton, Qt::LeftButton);
    QCOMPARE(m_asked, QStringList{QStringLiteral("Print")});
    QVERIFY2(QFileInfo::exists(m_printTo), qPrintable(w.statusLabel->text()));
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
    w.thicknessBox->setFocus();
    QTRY_VERIFY(w.thicknessBox->hasFocus());

    // Enter in a box, or on a focused export button, starts nothing.
    QTest::keyClick(w.thicknessBox, Qt::Key_Return);
    QTest::keyClick(w.throatBox, Qt::Key_Enter);
    w.pdfButton->setFocus();
    QTest::keyClick(w.pdfButton, Qt::Key_Return);
    QVERIFY(m_asked.isEmpty());
    for (QPushButton* b : w.findChildren<QPushButton*>())
        QVERIFY(!b->autoDefault() && !b->isDefault());

    // Tab reaches every input, in order.
    w.thicknessBox->setFocus();
    const QList<QWidget*> chain = {w.throatBox, w.boardBending->bendBox, w.boardBending->kerfWidthBox,
                                   w.boardBending->kerfSkinBox, w.boardBending->mouthAngleBox, w.paperBox,
                                   w.pdfButton, w.svgButton, w.dxfButton, w.printButton,
                                   w.fitButton, w.actualSizeButton, w.preview};
    for (QWidget* next : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    // Every control has a name a screen reader can say.
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QPushButton*>(c) || qobject_cast<QComboBox*>(c)
            || c == w.preview || c == w.sideView || (qobject_cast<QLabel*>(c) && c->objectName().endsWith("Value")))
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    }

    // Esc closes the window.
    QTest::keyClick(w.thicknessBox, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(PanelWindowTest)
#include "panel_window_test.moc"
