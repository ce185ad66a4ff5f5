// Done answers with the right box and moves the buttons on; Show reveals; New reopens.
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "box_recorder.h"
#include "expected_texts.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;
using puzzle::FieldColour;
using puzzle::Grid;

namespace {

const QString kSolvedText = expected::Verdict(true);
const QString kFailedText = expected::Verdict(false);

// Clicks the numbers the solution marks; `spoil` toggles one more field, which moves its row's
// and column's sums off their targets: the bottom-right field, whose row and column are both the
// last lines. Returns the marks the clicks make, the test's own record of what the player did.
Grid<FieldColour> EnterSolution(const TfTG& window, bool spoil) {
    const bool excluded = window.state().PuzzleSelection == puzzle::kExcluded;
    const FieldColour mark = excluded ? FieldColour::Red : FieldColour::Lime;
    Grid<FieldColour> clicked = SolutionMarks(window.state());
    const int n = window.state().PuzzleSize;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (clicked[r][c] != FieldColour::White) {
                ClickNumber(window, r, c);
            }
        }
    }
    if (spoil) {
        ClickNumber(window, n - 1, n - 1);
        FieldColour& spoilt = clicked[n - 1][n - 1];
        spoilt = spoilt == FieldColour::White ? mark : FieldColour::White;
    }
    return clicked;
}

Answered PushDone(const TfTG& window) {
    return AnswerBoxes([&window] { QTest::mouseClick(Button(window, "btDone"), Qt::LeftButton); });
}

// Fails the round: the solution with one field wrong, then Done.
bool FailRound(const TfTG& window) {
    EnterSolution(window, true);
    const Answered answered = PushDone(window);
    return answered.boxes.size() == 1 && answered.boxes.front().text == kFailedText;
}

// Counts the paint events of every square while it lives.
class SquarePaints final : public QObject {
  public:
    explicit SquarePaints(const TfTG& window) {
        for (int r = 0; r < puzzle::kMaxSize; ++r) {
            for (int c = 0; c < puzzle::kMaxSize; ++c) {
                Square(window, r, c)->installEventFilter(this);
            }
        }
    }

    // The squares painted so far, as (row, column) pairs.
    QList<QPoint> painted() const { return painted_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QString name = watched->objectName();
            painted_.append(QPoint(name.at(6).digitValue(), name.at(7).digitValue()));
        }
        return false;
    }

  private:
    QList<QPoint> painted_;
};

}  // namespace

class DoneShowTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    void doneAnswers_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("spoil");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("showEnabled");
        QTest::newRow("5 x 5 excluded, solved") << 5 << "excluded" << false << kSolvedText << false;
        QTest::newRow("5 x 5 excluded, failed") << 5 << "excluded" << true << kFailedText << true;
        QTest::newRow("5 x 5 included, solved") << 5 << "included" << false << kSolvedText << false;
        QTest::newRow("5 x 5 included, failed") << 5 << "included" << true << kFailedText << true;
        QTest::newRow("4 x 4 included, solved") << 4 << "included" << false << kSolvedText << false;
        QTest::newRow("4 x 4 excluded, failed") << 4 << "excluded" << true << kFailedText << true;
        QTest::newRow("6 x 6 excluded, solved") << 6 << "excluded" << false << kSolvedText << false;
        QTest::newRow("6 x 6 included, failed") << 6 << "included" << true << kFailedText << true;
    }

    void doneAnswers() {
        QFETCH(int, size);
        QFETCH(QString, mode);
        QFETCH(bool, spoil);
        QFETCH(QString, text);
        QFETCH(bool, showEnabled);
        DealPuzzle(*window_, size, mode.toStdString());
        const Grid<FieldColour> clicked = EnterSolution(*window_, spoil);
        // The verdict this row expects, by the sums on screen.
        QCOMPARE(SolvedBy(ReadShownPuzzle(*window_), clicked, mode == QLatin1String("excluded")),
                 !spoil);

        const Answered answered = PushDone(*window_);
        QCOMPARE(answered.boxes.size(), 1);
        const SeenBox& box = answered.boxes.front();
        QCOMPARE(box.title, QStringLiteral("Tally Grid"));
        QCOMPARE(box.text, text);
        QCOMPARE(box.shownText, text);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});

        QVERIFY(!Button(*window_, "btDone")->isEnabled());
        QCOMPARE(Button(*window_, "btShow")->isEnabled(), showEnabled);
        // A finished round keeps the player's own marks on screen, right or wrong.
        const QString mismatch = MarksMismatch(*window_, clicked);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The buttons move on only once the box is closed: while it is open they are as before.
    void buttonsWaitForTheBox_data() {
        QTest::addColumn<bool>("spoil");
        QTest::newRow("solved") << false;
        QTest::newRow("failed") << true;
    }

    void buttonsWaitForTheBox() {
        QFETCH(bool, spoil);
        EnterSolution(*window_, spoil);
        QPushButton* done = Button(*window_, "btDone");
        QPushButton* show = Button(*window_, "btShow");
        int boxes = 0;
        bool doneWhileOpen = false;
        bool showWhileOpen = true;
        window_->setBoxRunner([&](QMessageBox&) {
            ++boxes;
            doneWhileOpen = done->isEnabled();
            showWhileOpen = show->isEnabled();
        });
        QTest::mouseClick(done, Qt::LeftButton);
        QCOMPARE(boxes, 1);
        QVERIFY(doneWhileOpen);
        QVERIFY(!showWhileOpen);
        QVERIFY(!done->isEnabled());
        QCOMPARE(show->isEnabled(), spoil);
    }

    void showPaintsSolution_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("mode");
        QTest::newRow("4 x 4 excluded") << 4 << "excluded";
        QTest::newRow("5 x 5 excluded") << 5 << "excluded";
        QTest::newRow("5 x 5 included") << 5 << "included";
        QTest::newRow("6 x 6 included") << 6 << "included";
    }

    void showPaintsSolution() {
        QFETCH(int, size);
        QFETCH(QString, mode);
        DealPuzzle(*window_, size, mode.toStdString());
        const auto solution = SolutionMarks(window_->state());
        QVERIFY(FailRound(*window_));

        QPushButton* show = Button(*window_, "btShow");
        const Answered shown = AnswerBoxes([show] { QTest::mouseClick(show, Qt::LeftButton); });
        QVERIFY(shown.boxes.isEmpty());
        QString mismatch = MarksMismatch(*window_, solution);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(window_->state().FieldColours == solution);
        QVERIFY(show->isEnabled());

        // Done stays closed for this round: pushing it opens no box and changes nothing.
        QPushButton* done = Button(*window_, "btDone");
        QVERIFY(!done->isEnabled());
        const Answered pushed = PushDone(*window_);
        QVERIFY(pushed.boxes.isEmpty());
        mismatch = MarksMismatch(*window_, solution);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(!done->isEnabled());

        // Showing again repaints the same solution.
        QTest::mouseClick(show, Qt::LeftButton);
        mismatch = MarksMismatch(*window_, solution);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void solvedDisablesShow() {
        Grid<FieldColour> clicked = EnterSolution(*window_, false);
        QCOMPARE(PushDone(*window_).boxes.size(), 1);
        // Marks still toggle after the round; one off the solution shows whether Show reveals.
        ClickNumber(*window_, 0, 0);
        clicked[0][0] = clicked[0][0] == FieldColour::White ? FieldColour::Red : FieldColour::White;
        QTest::mouseClick(Button(*window_, "btShow"), Qt::LeftButton);
        const QString mismatch = MarksMismatch(*window_, clicked);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void newOpensNextRound_data() {
        QTest::addColumn<bool>("solve");
        QTest::addColumn<bool>("show");
        QTest::newRow("after solving") << true << false;
        QTest::newRow("after failing") << false << false;
        QTest::newRow("after failing and showing") << false << true;
    }

    void newOpensNextRound() {
        QFETCH(bool, solve);
        QFETCH(bool, show);
        EnterSolution(*window_, !solve);
        QCOMPARE(PushDone(*window_).boxes.size(), 1);
        if (show) {
            QTest::mouseClick(Button(*window_, "btShow"), Qt::LeftButton);
        }

        Action(*window_, QStringLiteral("mPuzzleNew"))->trigger();
        QVERIFY(Button(*window_, "btDone")->isEnabled());
        QVERIFY(!Button(*window_, "btShow")->isEnabled());
        const QString mismatch = MarksMismatch(*window_, puzzle::Grid<FieldColour>{});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // The new round can be checked again, from the keyboard too.
        QCOMPARE(window_->focusWidget(), Button(*window_, "btDone"));
        const Answered answered = PushDone(*window_);
        QCOMPARE(answered.boxes.size(), 1);
    }

    void keysPressDone_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void keysPressDone() {
        QFETCH(int, key);
        QPushButton* done = Button(*window_, "btDone");
        QCOMPARE(window_->focusWidget(), done);
        const Answered answered = AnswerBoxes([done, key] { QTest::keyClick(done, Qt::Key(key)); });
        QCOMPARE(answered.boxes.size(), 1);
        QVERIFY(!done->isEnabled());
    }

    // After a check greys Done, Puzzle > New from the keyboard alone (Alt, Return, Return) gives
    // the keyboard back to Done from the menu bar, so that Space checks the new round at once.
    void keyboardNewGivesDoneTheFocus() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCOMPARE(PushDone(*window_).boxes.size(), 1);
        const puzzle::PuzzleState before = window_->state();
        QWindow* keys = window_->windowHandle();
        QTest::keyPress(keys, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(keys, Qt::Key_Alt);
        QCOMPARE(QApplication::focusWidget(), window_->menuBar());
        QTest::keyClick(keys, Qt::Key_Return);
        QVERIFY(QApplication::activePopupWidget() != nullptr);
        QTest::keyClick(keys, Qt::Key_Return);
        QVERIFY2(window_->state().Numbers != before.Numbers, "the keys did not reach New");

        const Answered answered = AnswerBoxes([keys] { QTest::keyClick(keys, Qt::Key_Space); });
        QCOMPARE(answered.boxes.size(), 1);
        QVERIFY(!Button(*window_, "btDone")->isEnabled());
    }

    // After the wrong answer's box, while the keyboard is still on its way back (here with another
    // of the program's windows), Show takes a click, and the reveal comes once the window has the
    // keyboard again, after the rest of Done.
    void showTakesAClickWhileTheKeyboardReturns() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        EnterSolution(*window_, true);
        const Grid<FieldColour> solution = SolutionMarks(window_->state());
        QWidget elsewhere;
        elsewhere.show();
        bool away = false;
        window_->setBoxRunner([&](QMessageBox&) {
            elsewhere.activateWindow();
            away = QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == elsewhere.windowHandle(); });
        });
        QPushButton* done = Button(*window_, "btDone");
        QPushButton* show = Button(*window_, "btShow");
        QTest::mouseClick(done, Qt::LeftButton);
        QVERIFY2(away, "the keyboard never left the window");
        QVERIFY2(QGuiApplication::focusWindow() != window_->windowHandle(),
                 "the keyboard came back before Show could be clicked");
        QVERIFY(show->isEnabled());
        QTest::mouseClick(show, Qt::LeftButton);
        QTRY_VERIFY(!done->isEnabled());
        QTRY_VERIFY2(MarksMismatch(*window_, solution).isEmpty(),
                     qPrintable(MarksMismatch(*window_, solution)));
    }

    // A toggle repaints its own square, and a reveal only the squares whose marks it changes:
    // here the one field that spoilt the solution.
    void repaintsOnlyChangedSquares_data() {
        QTest::addColumn<bool>("reveal");
        QTest::newRow("toggle") << false;
        QTest::newRow("reveal") << true;
    }

    void repaintsOnlyChangedSquares() {
        QFETCH(bool, reveal);
        const int last = window_->state().PuzzleSize - 1;
        if (reveal) {
            QVERIFY(FailRound(*window_));
        }
        // Whatever the window still had to paint is painted before counting starts.
        QCoreApplication::processEvents();
        const SquarePaints paints(*window_);
        if (reveal) {
            QTest::mouseClick(Button(*window_, "btShow"), Qt::LeftButton);
        } else {
            ClickNumber(*window_, 1, 2);
        }
        const QPoint changed = reveal ? QPoint(last, last) : QPoint(1, 2);
        QTRY_VERIFY(!paints.painted().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(paints.painted(), QList<QPoint>{changed});
    }
};

QTEST_MAIN(DoneShowTest)
#include "ui_done_show_test.moc"
