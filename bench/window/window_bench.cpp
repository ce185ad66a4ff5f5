// Benchmarks of the game window, one operation each: building it, New, a field click, Done, Show
// and an option change. Each operation runs many times, each run after its own preparation, and
// only the operation is timed; under callgrind (bench/window/run --callgrind) only the operation's
// instructions are collected.
//
// Run them with bench/window/run, which picks the offscreen platform.
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "puzzle/random_source.h"
#include "ui/window/components.h"
#include "ui/window/tg.h"

namespace {

constexpr uint32_t kSeed = 20260114;
constexpr int kDefaultRuns = 200;

std::unique_ptr<TfTG> NewWindow() {
    auto window = std::make_unique<TfTG>(std::make_unique<puzzle::ClockRandom>(kSeed));
    // The benchmark clicks one field over and over, faster than a person; each click counts.
    auto now = std::chrono::steady_clock::time_point{};
    window->setClock([now]() mutable {
        now += std::chrono::seconds(1);
        return now;
    });
    // Done's verdict box is built as for the player, but not run.
    window->setBoxRunner([](QMessageBox& /*box*/) {});
    return window;
}

// A component by name; FilledRect is no QObject subclass of its own, so the lookup goes by
// QWidget.
template <typename T>
T* Component(const TfTG& window, const char* name) {
    return dynamic_cast<T*>(window.findChild<QWidget*>(QString::fromLatin1(name)));
}

// Counts the paint events a widget receives, so a benchmark can wait for one.
class PaintCounter final : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count() const { return count_; }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count_;
        }
        return false;
    }

  private:
    int count_ = 0;
};

// How many runs each operation gets: TALLYGRID_BENCH_RUNS, else the default.
int Runs(int fallback) {
    bool ok = false;
    const int runs = qEnvironmentVariableIntValue("TALLYGRID_BENCH_RUNS", &ok);
    return ok && runs > 0 ? runs : fallback;
}

// Runs `operation` after `prepare`, `runs` times, timing the operation alone and, under
// callgrind, collecting its instructions alone. Prints the runs and the times' median and middle
// half; bench/window/run divides callgrind's total by the runs.
void Measure(const std::function<void()>& prepare, const std::function<void()>& operation,
             int runs = Runs(kDefaultRuns)) {
    std::vector<qint64> times;
    times.reserve(static_cast<size_t>(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        prepare();
        timer.start();
        CALLGRIND_TOGGLE_COLLECT;
        operation();
        CALLGRIND_TOGGLE_COLLECT;
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    const auto us = [&times](size_t i) { return static_cast<double>(times[i]) / 1000.0; };
    const size_t n = times.size();
    const char* tag = QTest::currentDataTag();
    std::printf("RESULT %s%s%s: %d runs, median %.1f us (middle half %.1f-%.1f us)\n",
                QTest::currentTestFunction(), tag != nullptr ? ":" : "", tag != nullptr ? tag : "",
                runs, us(n / 2), us(n / 4), us(3 * n / 4));
    std::fflush(stdout);
}

void Nothing() {}

}  // namespace

class WindowBench final : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        window_ = NewWindow();
        window_->show();
        // The first activation repaints the whole window; no benchmark should pay for it.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() { window_.reset(); }

    // The window's constructor, its first complete frame and its destruction, with fonts and
    // glyphs already loaded by the window init() opened.
    void createAndPaint() {
        Measure(
            Nothing, [] { NewWindow()->grab(); }, Runs(kDefaultRuns) / 10 + 1);
    }

    void newPuzzle_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("4x4") << 4;
        QTest::newRow("5x5") << 5;
        QTest::newRow("6x6") << 6;
    }
    // Puzzle > New, then painting every component it changed.
    void newPuzzle() {
        QFETCH(int, size);
        ChooseSize(size);
        window_->mPuzzleNewClick();
        window_->repaint();
        Measure(Nothing, [this] {
            window_->mPuzzleNewClick();
            window_->repaint();
        });
    }

    void newPuzzlePainted_data() { newPuzzle_data(); }
    // Puzzle > New, until the event loop has painted what it changed, as it does for the player.
    void newPuzzlePainted() {
        QFETCH(int, size);
        ChooseSize(size);
        auto* client = Component<QWidget>(*window_, "fTGClient");
        QVERIFY(client != nullptr);
        const PaintCounter paints(client);
        bool painted = true;
        const auto newAndWaitForPaint = [&] {
            const int before = paints.count();
            window_->mPuzzleNewClick();
            const QDeadlineTimer deadline(5000);
            while (paints.count() == before && !deadline.hasExpired()) {
                QCoreApplication::processEvents();
            }
            painted = painted && paints.count() > before;
        };
        newAndWaitForPaint();
        Measure(Nothing, newAndWaitForPaint);
        QVERIFY2(painted, "the new puzzle was never painted");
    }

    // A field's command alone: the toggle, its render and its announcement, without the event
    // that brings it or the paint that follows.
    void fieldClick() {
        Measure(Nothing, [this] { window_->laGrid22Click(); });
    }

    // A click on a field's number, from the mouse event until its square has been repainted in
    // its new colour.
    void fieldClickPainted() {
        auto* number = Component<ui::StaticText>(*window_, "laGrid22");
        auto* square = Component<ui::FilledRect>(*window_, "shGrid22");
        QVERIFY(number != nullptr && square != nullptr);
        const PaintCounter paints(square);
        bool painted = true;
        const auto clickAndWaitForPaint = [&] {
            const int before = paints.count();
            QTest::mouseClick(number, Qt::LeftButton);
            const QDeadlineTimer deadline(5000);
            while (paints.count() == before && !deadline.hasExpired()) {
                QCoreApplication::processEvents();
            }
            painted = painted && paints.count() > before;
        };
        // Both colours the field toggles between have been painted once before measuring.
        clickAndWaitForPaint();
        clickAndWaitForPaint();
        Measure(Nothing, clickAndWaitForPaint);
        QVERIFY2(painted, "the clicked square was never repainted");
    }

    // Done on a fresh, unmarked deal: the verdict's box built (not run), and the buttons
    // rendered.
    void done() {
        Measure([this] { window_->mPuzzleNewClick(); }, [this] { window_->btDoneClick(); });
        QCOMPARE(window_->game().round, puzzle::Round::Failed);
    }

    // Show after a wrong check: the solution's marks rendered and announced.
    void show() {
        Measure(
            [this] {
                window_->mPuzzleNewClick();
                window_->btDoneClick();
            },
            [this] { window_->btShowClick(); });
    }

    void optionChange_data() {
        QTest::addColumn<bool>("size");
        QTest::newRow("size") << true;
        QTest::newRow("mode") << false;
    }
    // A size or a mode chosen, alternating between two, so that each choice changes the option.
    void optionChange() {
        QFETCH(bool, size);
        bool other = false;
        Measure(Nothing, [&] {
            other = !other;
            if (size) {
                ChooseSize(other ? 6 : 5);
            } else if (other) {
                window_->mOptionsSelectionIncludedClick();
            } else {
                window_->mOptionsSelectionExcludedClick();
            }
        });
    }

  private:
    void ChooseSize(int size) {
        switch (size) {
            case 4:
                window_->mOptionsSize4Click();
                break;
            case 6:
                window_->mOptionsSize6Click();
                break;
            default:
                window_->mOptionsSize5Click();
        }
    }

    std::unique_ptr<TfTG> window_;
};

QTEST_MAIN(WindowBench)
#include "window_bench.moc"
