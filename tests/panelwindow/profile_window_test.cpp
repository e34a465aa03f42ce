// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/panel_window.h"
#include "panelwindow/profile_group.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace flarenwood;

namespace {

HornInputs horn70()
{
    HornInputs h;
    h.frequencyHz = 70.0;
    h.lengthCm = 150.0;
    h.sides = 12;
    return h;
}

template <class T>
T* find(QWidget& w, const char* name)
{
    auto* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no %s", name);
    return c;
}

void choose(PanelWindow& w, ProfileKind kind)
{
    auto* box = find<QComboBox>(w, "profileBox");
    box->setCurrentIndex(box->findData(int(kind)));
}

} // namespace

class ProfileWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void choosingAProfileRedrawsAndTellsTheDesign();
    void onlyTheProfilesOwnInputsTakeTyping();
    void profileFromAFile();
    void setProfileIsNotAnnounced();

private:
    std::unique_ptr<PanelWindow> m_window;
    QString m_fileToOpen;
};

void ProfileWindowTest::init()
{
    m_window = std::make_unique<PanelWindow>();
    m_window->setHornInputs(horn70());
    find<ProfileGroup>(*m_window, "profileGroup")->setOpenFileDialog([this](QWidget*) { return m_fileToOpen; });
    m_window->show();
}

void ProfileWindowTest::cleanup()
{
    m_window.reset();
}

void ProfileWindowTest::choosingAProfileRedrawsAndTellsTheDesign()
{
    PanelWindow& w = *m_window;
    QSignalSpy edited(&w, &PanelWindow::profileEdited);
    QVERIFY(w.plan() && !w.plan()->shape.profile);     // the tractrix to start with
    find<QLineEdit>(w, "throatBox")->setText(QStringLiteral("2.5"));
    choose(w, ProfileKind::Exponential);
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.first().first().value<DesignProfile>().kind, ProfileKind::Exponential);
    QVERIFY(w.plan() && w.plan()->shape.profile);
    // The exponential's mouth: 2.5·e^(150/x0), x0 = 34400 / (2π·70).
    const double mouth = 2.5 * std::exp(150.0 / (34400.0 / (2.0 * 3.1415926535897 * 70.0)));
    QVERIFY(std::fabs(w.plan()->shape.a - mouth) < 1e-12);
    QCOMPARE(find<QLabel>(w, "profileNote")->text(),
             QStringLiteral("exponential, fc 70 Hz, throat 2.5 cm, 150 cm; mouth radius 17.02 cm"));
    // Without the throat it names what is missing.
    find<QLineEdit>(w, "throatBox")->clear();
    QVERIFY(!w.plan());
    QVERIFY(find<QLabel>(w, "statusLabel")->text().contains(QStringLiteral("the exponential profile needs a throat radius")));
}

void ProfileWindowTest::onlyTheProfilesOwnInputsTakeTyping()
{
    PanelWindow& w = *m_window;
    find<QLineEdit>(w, "throatBox")->setText(QStringLiteral("2"));
    auto* t = find<QLineEdit>(w, "hypexTBox");
    QVERIFY(!t->isEnabled() && !find<QLineEdit>(w, "coverageAngleBox")->isEnabled());
    choose(w, ProfileKind::Hypex);
    QVERIFY(t->isEnabled() && !find<QLineEdit>(w, "mouthRadiusBox")->isEnabled());
    QSignalSpy edited(&w, &PanelWindow::profileEdited);
    t->setFocus();
    t->selectAll();
    QTest::keyClicks(t, QStringLiteral("0,5"));
    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(edited.size(), 1);
    QCOMPARE(w.profile().hypexT, 0.5);
    QVERIFY(w.plan() && w.plan()->shape.profile->kind() == ProfileKind::Hypex);
    // Text that is no number changes nothing.
    t->setFocus();
    t->selectAll();
    QTest::keyClicks(t, QStringLiteral("half"));
    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(edited.size(), 1);
    QCOMPARE(w.profile().hypexT, 0.5);
}

void ProfileWindowTest::profileFromAFile()
{
    PanelWindow& w = *m_window;
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.csv"));
    const QString good = dir.filePath(QStringLiteral("good.csv"));
    for (auto [path, text] : {std::pair{bad, QByteArray("0,20\n10,15\n20,\n30,5\n")},
                              std::pair{good, QByteArray("0,20\n10,15\n20,10\n30,5\n40,2\n")}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    choose(w, ProfileKind::File);
    QVERIFY(!w.plan());     // no points yet
    QSignalSpy edited(&w, &PanelWindow::profileEdited);
    m_fileToOpen = bad;
    find<QPushButton>(w, "openProfileButton")->click();
    QCOMPARE(edited.size(), 0);
    QCOMPARE(find<QLabel>(w, "profileNote")->text(),
             QStringLiteral("bad.csv: line 3: expected two numbers, x and r, separated by a comma"));
    m_fileToOpen = good;
    find<QPushButton>(w, "openProfileButton")->click();
    QCOMPARE(edited.size(), 1);
    QCOMPARE(w.profile().points.size(), std::size_t(5));
    QVERIFY(w.plan());
    QCOMPARE(w.plan()->endX, 40.0);
    QCOMPARE(w.plan()->shape.a, 20.0);
}

void ProfileWindowTest::setProfileIsNotAnnounced()
{
    PanelWindow& w = *m_window;
    QSignalSpy edited(&w, &PanelWindow::profileEdited);
    DesignProfile p;
    p.kind = ProfileKind::Waveguide;
    p.coverageDeg = 30.0;
    find<QLineEdit>(w, "throatBox")->setText(QStringLiteral("1.5"));
    w.setProfile(p);
    QCOMPARE(edited.size(), 0);
    QCOMPARE(find<QComboBox>(w, "profileBox")->currentData().toInt(), int(ProfileKind::Waveguide));
    QCOMPARE(find<QLineEdit>(w, "coverageAngleBox")->text(), QStringLiteral("30"));
    QVERIFY(w.plan() && w.plan()->shape.profile->kind() == ProfileKind::Waveguide);
}

QTEST_MAIN(ProfileWindowTest)
#include "profile_window_test.moc"
