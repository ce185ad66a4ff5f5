// QTest benchmarks of the game window: building it, New and a field click, each until painted.
//
// Run them with bench/window/run, which picks the offscreen platform.
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTest>

#include <memory>

#include "puzzle/random_source.h"
#include "ui/window/components.h"
#include "ui/window/repeat_filter.h"
#include "ui/window/tg.h"

namespace {

constexpr uint32_t kSeed = 20260114;

std::unique_ptr<TfTG> NewWindow() {
    auto window = std::make_unique<TfTG>(std::make_unique<puzzle::ClockRandom>(kSeed));
    // The benchmark clicks one field over and over, faster than a person; each click counts.
    auto now = std::chrono::steady_clock::time_point{};
    window->findChild<ui::RepeatFilter*>()->setClock([now]() mutable {
        now += std::chrono::seconds(1);
        return now;
    });
    return window;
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
        QBENCHMARK {
            const std::unique_ptr<TfTG> window = NewWindow();
            window->grab();
        }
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
        window_->mPuzzleNewClick();
        window_->repaint();
        QBENCHMARK {
            window_->mPuzzleNewClick();
            window_->repaint();
        }
    }

    // A click on a field's number, until its square has been repainted in its new colour.
    void fieldClick() {
        auto* number = window_->findChild<ui::StaticText*>(QStringLiteral("laGrid22"));
        auto* square = window_->findChild<ui::FilledRect*>(QStringLiteral("shGrid22"));
        QVERIFY(number != nullptr && square != nullptr);
        const PaintCounter paints(square);
        const auto clickAndWaitForPaint = [&] {
            const int before = paints.count();
            QTest::mouseClick(number, Qt::LeftButton);
            const QDeadlineTimer deadline(5000);
            while (paints.count() == before && !deadline.hasExpired()) {
                QCoreApplication::processEvents();
            }
            return paints.count() > before;
        };
        // Both colours the field toggles between have been painted once before measuring.
        QVERIFY(clickAndWaitForPaint() && clickAndWaitForPaint());
        QBENCHMARK {
            QVERIFY2(clickAndWaitForPaint(), "the clicked square was never repainted");
        }
    }

  private:
    std::unique_ptr<TfTG> window_;
};

QTEST_MAIN(WindowBench)
#include "window_bench.moc"
