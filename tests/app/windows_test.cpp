// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks go through the window system, as a user's would, so that a window
// blocked behind a modal one really ignores them.
#define QTEST_QPA_MOUSE_HANDLING

#include "app/windows/pictures_window.h"
#include "app/windows/info_window.h"
#include "app/windows/comments_window.h"
#include "app/windows/segment_window.h"
#include "app/windows/terms_window.h"
#include "app/window_buttons.h"
#include "mainwindow/main_window.h"
#include "results/results_window.h"
#include "ui/pictures.h"
#include "common/find_control.h"
#include "common/modal_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

using namespace flarenwood;

namespace {

// Which windows Qt holds blocked behind a modal window, followed by the
// events it sends each window when it blocks and unblocks it.
class BlockWatcher : public QObject {
public:
    // The filter is installed on the whole application, so it sees the events of every object and
    // not only its own. Because the watcher is a member of the test object, it exists before
    // initTestCase opens any window.
    BlockWatcher() { qApp->installEventFilter(this); }
    // Looks up the widget's QWindow rather than the widget itself, because eventFilter records the
    // QWindow objects that receive the block events.
    bool blocked(const QWidget* window) const { return m_blocked.contains(window->windowHandle()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A block is recorded only when its target is a QWindow, so a QWidget that receives the
        // same event type is never added. An unblock removes its target whatever that target is,
        // and removing an object that is not in the set changes nothing.
        if (event->type() == QEvent::WindowBlocked && qobject_cast<QWindow*>(watched))
            m_blocked.insert(watched);
        else if (event->type() == QEvent::WindowUnblocked)
            m_blocked.remove(watched);
        // Returning false passes every event on to its target, so watching never changes how the
        // windows behave.
        return false;
    }

private:
    // The QWindow pointers blocked at this moment. Each one stays in the set until an unblock
    // event for it arrives.
    QSet<const QObject*> m_blocked;
};

// Closes the native window, as a window manager's close box does, instead of calling the widget's
// close slot. This tests the path a user's close takes.
void CloseByCloseBox(QWidget* window)
{
    window->windowHandle()->close();
}

// Finds the named push button anywhere below the window and left-clicks it. With
// QTEST_QPA_MOUSE_HANDLING defined, the click passes through the window system, so a blocked
// window ignores it.
void Press(QWidget* window, const char* button)
{
    QTest::mouseClick(window->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

// The names among wanted in the order Tab visits them.
QStringList TabOrder(QWidget* window, const QStringList& wanted)
{
    QStringList seen;
    // Starts at the widget after the window and stops when the chain comes back round to the
    // window. Names not in wanted are skipped, and a name is recorded each time a widget with that
    // name is met.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (wanted.contains(w->objectName()))
            seen << w->objectName();
    return seen;
}

// Builds a top-level window with no parent from its class name. Any name other than the first four
// gives a TermsWindow.
std::unique_ptr<QWidget> MakeWindow(const QString& name)
{
    if (name == QLatin1String("PicturesWindow"))
        return std::make_unique<PicturesWindow>(nullptr);
    if (name == QLatin1String("InfoWindow"))
        return std::make_unique<InfoWindow>(nullptr);
    if (name == QLatin1String("CommentsWindow"))
        return std::make_unique<CommentsWindow>(nullptr);
    if (name == QLatin1String("SegmentWindow"))
        return std::make_unique<SegmentWindow>(nullptr);
    return std::make_unique<TermsWindow>(nullptr);
}

} // namespace

// One MainWindow, made in initTestCase, serves every test. QtTest calls the slots in the order
// they are declared, so state one test leaves on the main window reaches the next one. For
// example, calculationGoesOnBehindAModalWindow expects the metric box to be checked.
class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void buttonOpensItsWindowModally_data();
    void buttonOpensItsWindowModally();
    void showMeMoreOpensAFreshWindowEachTime();
    void calculationGoesOnBehindAModalWindow();
    void commentsTakeTypingEnterAndEsc();
    void escClosesEnterPressesTheFocusedButton_data();
    void escClosesEnterPressesTheFocusedButton();

    void picturesShowWholeAndApart_data();
    void picturesShowWholeAndApart();
    void controlsFollowTheWindowSize_data();
    void controlsFollowTheWindowSize();
    void termsHoldEachFixedSentenceOnce_data();
    void termsHoldEachFixedSentenceOnce();
    void termsSayWhatChangingTheUnitDoes();

private:
    // The main window shared by all tests. It is reset in cleanupTestCase so that it is destroyed
    // after the last test.
    std::unique_ptr<MainWindow> m_form;
    BlockWatcher m_watcher;
};

void WindowsTest::initTestCase()
{
    m_form = std::make_unique<MainWindow>();
    // The buttons are wired before the window is shown, so that the first test's click already
    // opens a window.
    ConnectWindowButtons(*m_form);
    m_form->show();
    // Synthetic clicks through the window system need a window that is on screen, so each test
    // waits for this first.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The results window is blocked with the main window, shown or not; it
    // is shown here so that it can be clicked.
    QTest::mouseClick(Find<QCheckBox>(*m_form, "showCalculationsCheck"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&m_form->results()));
}

void WindowsTest::cleanupTestCase()
{
    m_form.reset();
}

// Each window is opened by its button on the main window. The close button and the close box are
// both covered as ways to close it. An empty title column expects a window with an empty title.
void WindowsTest::buttonOpensItsWindowModally_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("controls");   // in tab order
    QTest::addColumn<QString>("closeBy");        // a button, or empty for the close box

    // The expected tab order: the eight pictures first, then closeButton, then showMoreButton.
    const QStringList pictures{"frontViewPicture", "sideViewPicture", "apothemPicture", "widthPicture", "segmentPicture",
                               "xProjPicture", "polygonPicture", "crossSectionPicture", "closeButton", "showMoreButton"};
    const QStringList info{"closeButton", "frame", "programNameLabel", "lowerBlankLabel", "addressLabel", "upperBlankLabel", "contactLabel", "farewellLabel"};
    QTest::newRow("More stuff, Ok") << "picturesButton" << "PicturesWindow" << "More stuff..." << pictures << "closeButton";
    QTest::newRow("More stuff, close box") << "picturesButton" << "PicturesWindow" << "More stuff..." << pictures << "";
    QTest::newRow("Info, Ok") << "infoButton" << "InfoWindow" << "Info" << info << "closeButton";
    QTest::newRow("Info, close box") << "infoButton" << "InfoWindow" << "Info" << info << "";
    QTest::newRow("Text, Close") << "commentsButton" << "CommentsWindow" << "" << QStringList{"textView", "closeButton"} << "closeButton";
    QTest::newRow("help, close box") << "termsButton" << "TermsWindow" << "" << QStringList{"textView", "frame", "closeButton"} << "";
    QTest::newRow("help, Right") << "termsButton" << "TermsWindow" << "" << QStringList{"textView", "frame", "closeButton"} << "closeButton";
}

void WindowsTest::buttonOpensItsWindowModally()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QStringList, controls);
    QFETCH(QString, closeBy);

    // QCOMPARE and QVERIFY return from the function they are written in. Used inside the lambda,
    // they would return only from the lambda, so the lambda stores what it sees and the checks run
    // afterwards. Each default is the opposite of the expected value, so a callback that never
    // runs makes the test fail.
    struct {
        QPointer<QWidget> window;
        QString name, title;
        QStringList tabOrder;
        bool mainBlocked = false, resultsBlocked = false;
        bool mainTookClick = true, resultsTookClick = true;
    } seen;
    // A local object passed to WhenModalOpens together with the callback. It is destroyed when the
    // test returns.
    QObject guard;
    WhenModalOpens(&guard, [&](QWidget* w) {
        seen.window = w;
        seen.name = w->objectName();
        seen.title = w->windowTitle();
        seen.tabOrder = TabOrder(w, controls);
        seen.mainBlocked = m_watcher.blocked(m_form.get());
        seen.resultsBlocked = m_watcher.blocked(&m_form->results());

        // Clicks on the windows behind change nothing.
        const bool metric = Find<QCheckBox>(*m_form, "metricCheck")->isChecked();
        QTest::mouseClick(Find<QCheckBox>(*m_form, "metricCheck"), Qt::LeftButton);
        seen.mainTookClick = Find<QCheckBox>(*m_form, "metricCheck")->isChecked() != metric;
        // If the results window took this click, hideButton would hide it, so a results window
        // that is still visible shows it was blocked.
        QTest::mouseClick(Find<QPushButton>(m_form->results(), "hideButton"), Qt::LeftButton);
        seen.resultsTookClick = !m_form->results().isVisible();

        // An empty closeBy in the data means the window is closed by its close box.
        if (closeBy.isEmpty())
            CloseByCloseBox(w);
        else
            Press(w, qPrintable(closeBy));
    });
    // The checks below read seen, so they expect the callback to have run and closed the window
    // before this click returns.
    QTest::mouseClick(m_form->findChild<QPushButton*>(button), Qt::LeftButton);

    QCOMPARE(seen.name, window);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.tabOrder, controls);
    QVERIFY(seen.mainBlocked);
    QVERIFY(seen.resultsBlocked);
    QVERIFY(!seen.mainTookClick);
    QVERIFY(!seen.resultsTookClick);

    // Closed and released; both windows behind take input again.
    QVERIFY(seen.window.isNull());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!m_watcher.blocked(m_form.get()));
    QVERIFY(!m_watcher.blocked(&m_form->results()));
    // The box is clicked twice so that it ends as it started. The next tests expect metric to
    // still be checked.
    const bool metric = Find<QCheckBox>(*m_form, "metricCheck")->isChecked();
    QTest::mouseClick(Find<QCheckBox>(*m_form, "metricCheck"), Qt::LeftButton);
    QCOMPARE(Find<QCheckBox>(*m_form, "metricCheck")->isChecked(), !metric);
    QTest::mouseClick(Find<QCheckBox>(*m_form, "metricCheck"), Qt::LeftButton);
}

// The segment window opens three times from one pictures window. Each opening must block both
// windows behind it, and closing it must free only the pictures window.
void WindowsTest::showMeMoreOpensAFreshWindowEachTime()
{
    // Three openings mean the close button is used for openings 0 and 2 and the close box for
    // opening 1.
    constexpr int kTimes = 3;
    struct Opening {
        QString name;
        bool moreStuffBlocked = false, mainBlocked = false;
        // As in the test above, each default is the opposite of its expected value, so an opening
        // that is never recorded fails.
        bool moreStuffBlockedAfter = true, mainBlockedAfter = false, released = false;
    };
    QList<Opening> seen;
    bool mainBlockedAtEnd = true;
    QObject guard;
    // The outer callback runs inside the pictures window and registers a new inner callback for
    // each opening. Afterwards it closes the pictures window itself, which ends the outer modal
    // window.
    WhenModalOpens(&guard, [&](QWidget* moreStuff) {
        for (int i = 0; i < kTimes; ++i) {
            Opening o;
            // A new QPointer for each iteration, so released reports on this opening's window
            // only.
            QPointer<QWidget> segment;
            WhenModalOpens(&guard, [&](QWidget* w) {
                segment = w;
                o.name = w->objectName();
                o.moreStuffBlocked = m_watcher.blocked(moreStuff);
                o.mainBlocked = m_watcher.blocked(m_form.get());
                // "Sure..." and the close box take turns.
                if (i % 2 == 0)
                    Press(w, "closeButton");
                else
                    CloseByCloseBox(w);
            });
            // Everything read after this press describes the state once the segment window has
            // closed.
            Press(moreStuff, "showMoreButton");
            o.released = segment.isNull();
            o.moreStuffBlockedAfter = m_watcher.blocked(moreStuff);
            o.mainBlockedAfter = m_watcher.blocked(m_form.get());
            seen << o;
        }
        Press(moreStuff, "closeButton");
    });
    QTest::mouseClick(Find<QPushButton>(*m_form, "picturesButton"), Qt::LeftButton);
    // Read after the whole nest has closed; by then the main window must no longer be blocked.
    mainBlockedAtEnd = m_watcher.blocked(m_form.get());

    QCOMPARE(seen.size(), kTimes);
    for (const Opening& o : seen) {
        QCOMPARE(o.name, QStringLiteral("SegmentWindow"));
        QVERIFY(o.moreStuffBlocked);
        QVERIFY(o.mainBlocked);
        // Closing it frees "More stuff..." but not the main window.
        QVERIFY(o.released);
        QVERIFY(!o.moreStuffBlockedAfter);
        QVERIFY(o.mainBlockedAfter);
    }
    QVERIFY(!mainBlockedAtEnd);
}

void WindowsTest::calculationGoesOnBehindAModalWindow()
{
    // A run started while Info is open must reach its end with Info still
    // open: the window's own modal loop serves what the worker sends.
    QVERIFY(Find<QCheckBox>(*m_form, "metricCheck")->isChecked());
    Find<QLineEdit>(*m_form, "lengthBox")->setText(QStringLiteral("100"));
    QPointer<QWidget> info;
    bool endedWhileOpen = false;
    QObject guard;
    // When the run finishes, this records whether Info is still the active modal window and then
    // closes Info. Closing Info lets the infoButton click below return.
    connect(m_form.get(), &MainWindow::calculationFinished, &guard, [&] {
        endedWhileOpen = info && QApplication::activeModalWidget() == info;
        if (info)
            Press(info, "closeButton");
    });
    // The calculation starts inside Info's callback, so it is already running while Info is open.
    WhenModalOpens(&guard, [&](QWidget* w) {
        info = w;
        Find<QPushButton>(*m_form, "calculateButton")->click();   // from code: the blocked window takes no click
    });
    // A one-minute fallback that closes Info if the run never finishes, so the test fails on
    // endedWhileOpen instead of hanging. It is tied to guard, so it cannot fire after the test has
    // returned.
    QTimer::singleShot(60000, &guard, [&] {
        if (info)
            Press(info, "closeButton");
    });
    QTest::mouseClick(Find<QPushButton>(*m_form, "infoButton"), Qt::LeftButton);
    QVERIFY(endedWhileOpen);
    QVERIFY(!m_form->results().model().cellText(100, 0).isEmpty());
}

void WindowsTest::commentsTakeTypingEnterAndEsc()
{
    // The text the comments box is expected to show when it opens.
    const QString comments = ui::ProgramText(QStringLiteral("comments"));
    QVERIFY(comments.startsWith(QLatin1String("The Flarenwood program, comments")));

    struct {
        QString typed;
        bool openAfterEnter = false;
        bool closedByEsc = false;
    } first;
    QObject guard;
    WhenModalOpens(&guard, [&](QWidget* w) {
        auto* box = w->findChild<QTextEdit*>(QStringLiteral("textView"));
        // Moving the cursor to the start puts the typed text before the comments, which is what
        // the expected "Hello\n" plus comments requires.
        box->moveCursor(QTextCursor::Start);
        QTest::keyClicks(box, QStringLiteral("Hello"));
        QTest::keyClick(box, Qt::Key_Return);   // a new line, not "Close"
        first.openAfterEnter = QApplication::activeModalWidget() == w;
        first.typed = box->toPlainText();
        QTest::keyClick(box, Qt::Key_Escape);   // presses "Close"
        first.closedByEsc = QApplication::activeModalWidget() != w;
        // If Esc did not close the window, the close box does, so the modal loop ends and the
        // failure is reported instead of the test hanging.
        if (!first.closedByEsc)
            CloseByCloseBox(w);
    });
    // Expects 0 as the window's result both when it is closed with Esc and when it is closed by
    // the close box.
    QCOMPARE(OpenCommentsWindow(m_form.get()), 0);
    QVERIFY(first.openAfterEnter);
    QVERIFY(first.closedByEsc);
    QCOMPARE(first.typed, QStringLiteral("Hello\n") + comments);

    // The second opening must show the original text again, which proves that the typing in the
    // first opening was not kept.
    QString shownNext;
    WhenModalOpens(&guard, [&](QWidget* w) {
        shownNext = w->findChild<QTextEdit*>(QStringLiteral("textView"))->toPlainText();
        CloseByCloseBox(w);
    });
    QCOMPARE(OpenCommentsWindow(m_form.get()), 0);
    QCOMPARE(shownNext, comments);
}

// The columns give the window, the button expected to be its default, the widget given focus, the
// key pressed, and any window that key should open on top.
void WindowsTest::escClosesEnterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("defaultButton");   // the window's own, or empty
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opens");           // the window the key opens on top, or empty
    const int esc = Qt::Key_Escape;
    const int enter = Qt::Key_Return;
    // Esc closes the pictures window even though focus rests on showMoreButton, a button that
    // would otherwise open the segment window.
    QTest::newRow("More stuff, Esc") << "PicturesWindow" << "closeButton" << "showMoreButton" << esc << "";
    QTest::newRow("More stuff, Enter on Ok") << "PicturesWindow" << "closeButton" << "closeButton" << enter << "";
    QTest::newRow("More stuff, Enter on Show me more!") << "PicturesWindow" << "closeButton" << "showMoreButton" << enter << "SegmentWindow";
    QTest::newRow("Info, Esc") << "InfoWindow" << "" << "closeButton" << esc << "";
    QTest::newRow("Info, Enter") << "InfoWindow" << "" << "closeButton" << enter << "";
    QTest::newRow("segment, Esc") << "SegmentWindow" << "" << "closeButton" << esc << "";
    QTest::newRow("segment, Enter") << "SegmentWindow" << "" << "closeButton" << enter << "";
    QTest::newRow("terms, Esc in the text") << "TermsWindow" << "" << "textView" << esc << "";
    QTest::newRow("terms, Enter") << "TermsWindow" << "" << "closeButton" << enter << "";
}

void WindowsTest::escClosesEnterPressesTheFocusedButton()
{
    QFETCH(QString, window);
    QFETCH(QString, defaultButton);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, opens);

    // made owns the window for the whole test. The cast then checks that each window under test is
    // a QDialog.
    const std::unique_ptr<QWidget> made = MakeWindow(window);
    auto* dialog = qobject_cast<QDialog*>(made.get());
    QVERIFY(dialog);
    dialog->show();
    // Key clicks reach only the active window, so the test waits until the dialog is active.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    if (!defaultButton.isEmpty())
        QVERIFY(dialog->findChild<QPushButton*>(defaultButton)->isDefault());
    QWidget* target = dialog->findChild<QWidget*>(focus);
    target->setFocus();
    QVERIFY(target->hasFocus());

    // Records each finished signal and its result code, so the test can tell a close from no
    // close.
    QSignalSpy finished(dialog, &QDialog::finished);
    QString opened;
    QObject guard;
    // The hook is installed only when a nested window is expected. It presses Esc in that window
    // to close it, so that the keyClick below can return.
    if (!opens.isEmpty())
        WhenModalOpens(&guard, [&](QWidget* w) {
            opened = w->objectName();
            QTest::keyClick(w, Qt::Key_Escape);
        });
    QTest::keyClick(target, Qt::Key(key));

    QCOMPARE(opened, opens);
    // Without a nested window, the key must close the dialog exactly once with result 0. With one,
    // the dialog stays open and does not finish.
    if (opens.isEmpty()) {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QVERIFY(!dialog->isVisible());
    } else {
        QCOMPARE(finished.count(), 0);
        QVERIFY(dialog->isVisible());
    }
}

void WindowsTest::picturesShowWholeAndApart_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("picture");

    // Read off the windows' pictures as they stand on screen.
    const std::pair<const char*, int> moreStuff[] = {{"frontViewPicture", 101}, {"sideViewPicture", 102}, {"apothemPicture", 104},
                                                     {"widthPicture", 105}, {"segmentPicture", 103}, {"xProjPicture", 106},
                                                     {"polygonPicture", 107}, {"crossSectionPicture", 108}};
    for (const auto& [box, picture] : moreStuff)
        QTest::addRow("PicturesWindow %s", box) << "PicturesWindow" << box << picture;
    const std::pair<const char*, int> segment[] = {
        {"firstStepPicture", 110}, {"secondStepPicture", 111}, {"thirdStepPicture", 112}, {"fourthStepPicture", 113}, {"fifthStepPicture", 114}};
    for (const auto& [box, picture] : segment)
        QTest::addRow("SegmentWindow %s", box) << "SegmentWindow" << box << picture;
}

void WindowsTest::picturesShowWholeAndApart()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(int, picture);

    const auto w = MakeWindow(window);
    const auto* label = w->findChild<QLabel*>(box);
    QVERIFY(label);
    const QPixmap expected = ui::Picture(picture);
    // The pixels and the size are both compared, so the label must show the picture neither scaled
    // nor cropped.
    QCOMPARE(label->pixmap().toImage(), expected.toImage());
    QCOMPARE(label->size(), expected.size());
    // The whole picture lies inside the window and clear of every other
    // picture and button.
    QVERIFY(w->rect().contains(label->geometry()));
    // Only direct children are compared, because their geometry is in the same window coordinates
    // as the label's. The failure message names the widget that overlaps.
    for (const QWidget* other : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != label)
            QVERIFY2(!other->geometry().intersects(label->geometry()), qPrintable(other->objectName()));
}

// Each growth entry is added to the window's current size. Each expected rectangle holds the
// control's change from where it started, so the changes add up. For example, after growing by 41
// the close button has moved 20, and after one more pixel it has moved 21.
void WindowsTest::controlsFollowTheWindowSize_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<QSize>>("growth");     // one resize per entry
    QTest::addColumn<QList<QRect>>("expected");   // (moved x, moved y, wider, taller) after each

    QTest::newRow("terms, Right ! 40 x 20") << "TermsWindow" << "closeButton" << QList<QSize>{{40, 20}}
                                             << QList<QRect>{{20, 20, 0, 0}};
    QTest::newRow("terms, text 40 x 20") << "TermsWindow" << "textView" << QList<QSize>{{40, 20}}
                                          << QList<QRect>{{0, 0, 40, 20}};
    QTest::newRow("terms, frame 40 x 20") << "TermsWindow" << "frame" << QList<QSize>{{40, 20}}
                                           << QList<QRect>{{0, 0, 40, 20}};
    // Half of 41 leaves half a pixel over, which the next pixel completes.
    QTest::newRow("terms, Right ! 41 then 1") << "TermsWindow" << "closeButton" << QList<QSize>{{41, 0}, {1, 0}}
                                               << QList<QRect>{{20, 0, 0, 0}, {21, 0, 0, 0}};
    QTest::newRow("comments, text") << "CommentsWindow" << "textView" << QList<QSize>{{40, 20}} << QList<QRect>{{0, 0, 40, 20}};
    QTest::newRow("comments, Close stays") << "CommentsWindow" << "closeButton" << QList<QSize>{{40, 20}}
                                            << QList<QRect>{{0, 0, 0, 0}};
}

void WindowsTest::controlsFollowTheWindowSize()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QList<QSize>, growth);
    QFETCH(QList<QRect>, expected);

    const auto w = MakeWindow(window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const auto* c = w->findChild<QWidget*>(control);
    const QRect start = c->geometry();
    // Each step grows from the current size, while the change is always measured against the
    // starting geometry.
    for (qsizetype i = 0; i < growth.size(); ++i) {
        const QSize target = w->size() + growth[i];
        w->resize(target);
        // The window system may apply a resize later than asked, so the size is polled until it
        // arrives.
        QTRY_COMPARE(w->size(), target);
        const QRect g = c->geometry();
        // A QRect is used here only to carry four differences; it is not a rectangle.
        const QRect change(g.x() - start.x(), g.y() - start.y(), g.width() - start.width(),
                           g.height() - start.height());
        QCOMPARE(change, expected[i]);
    }
}

// Every fixed sentence must appear exactly once in the terms text. Rows marked wholeLine must
// match one whole line exactly.
void WindowsTest::termsHoldEachFixedSentenceOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wholeLine");

    const char* const sentences[] = {
        "'x' is the distance from the mouth along the x-axis. The x-axis is a stright line going through the "
        "center of the horn. Contrary to other horns, the x-axix on a tractrix horn starts at the mouth (where "
        "x=0) and extends towards the throat.",
        "'Radius' is the radius of an ideal circular horn at x distance from the mouth.",
        "'Area' is the ideal (perpendicular) cross sectional area of a circular horn at x distance from the "
        "mouth.",
        "'x proj' is the perpendicular projection of the x-axis onto a polygonal segment of the polygonal horn. "
        "This is used as a centerline when drawing the segment shapes.",
        "'h' is the distance from the x-axis to the centerline of a segment.",
        "It is equal to the radius of a circle that would fit inside the horn at x distance from the mouth.",
        "'b' is the with of a segment at x distance from the mouth (or the side of the polygon).",
        "'Lenth' is of no practical value. Just make it large enough to get you all the values you need.",
        "Guess what the 'help' button does.",
        "The program works with three different accuracies; high, medium and low. It is high at the mouth, then "
        "medium at the middle of the horn, and low at the thoat.",
        "The different accuracies differ by a factor of ten.",
    };
    for (const char* s : sentences)
        QTest::newRow(QByteArray(s).left(30).constData()) << QString::fromLatin1(s) << false;
    QTest::newRow("title") << "Definition of terms" << true;
    QTest::newRow("heading") << "Functions of the program" << true;
    // Three rule lines of different lengths. Because they are matched as whole lines, a line of 48
    // hyphens does not count as one of 46.
    for (int hyphens : {46, 48, 47})
        QTest::addRow("%d hyphens", hyphens) << QString(hyphens, QLatin1Char('-')) << true;
}

void WindowsTest::termsHoldEachFixedSentenceOnce()
{
    QFETCH(QString, text);
    QFETCH(bool, wholeLine);

    TermsWindow w(nullptr);
    // Typing changes nothing in the read-only box.
    QTest::keyClicks(Find<QTextEdit>(w, "textView"), QStringLiteral("abc"));
    const QString shown = Find<QTextEdit>(w, "textView")->toPlainText();
    QVERIFY(shown.startsWith(QLatin1String("Definition of terms\n")));
    // Whole lines are counted after splitting on newlines. Other texts are counted as substrings
    // anywhere.
    if (wholeLine)
        QCOMPARE(shown.split(QLatin1Char('\n')).count(text), 1);
    else
        QCOMPARE(shown.count(text), 1);
}

// The unit note must say that the length box keeps its number and must name the shortest length
// once.
void WindowsTest::termsSayWhatChangingTheUnitDoes()
{
    TermsWindow w(nullptr);
    const QString shown = Find<QTextEdit>(w, "textView")->toPlainText();
    QVERIFY(!shown.contains(QLatin1String("does not change the horn")));
    QCOMPARE(shown.count(QLatin1String("the length box keeps its number: 100 cm becomes 100 inches")), 1);
    QCOMPARE(shown.count(QLatin1String("The shortest length is 2 cm (0.79 inches)")), 1);
}

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
