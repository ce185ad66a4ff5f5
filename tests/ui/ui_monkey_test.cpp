// A seeded monkey drives the real window with random clicks, menu items and presses, and after
// every step compares the window with the test's own model of what it should be.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "box_recorder.h"
#include "expected_texts.h"
#include "tests/puzzle/deal_guarantees.h"
#include "tests/puzzle/round_model.h"
#include "ui/window/components.h"
#include "ui/window/layout.h"
#include "url_catcher.h"
#include "window_probe.h"

using namespace uitest;
using puzzle::FieldColour;
using puzzle::kMaxSize;
using puzzle::Round;

namespace {

constexpr uint32_t kDefaultSteps = 3000;
// Reading back pixels is slow, so painting is compared with the state only this often.
constexpr int kPaintEvery = 200;
// How many of the last actions a failure lists.
constexpr std::size_t kHistory = 12;
// The share of number clicks and presses aimed at a field the hidden solution marks differently.
constexpr double kGuidedShare = 0.5;
// The share of rounds the monkey plays in earnest: every number click aimed at its target marks
// and Done held back until they are on, so that rounds get solved and not only failed.
constexpr double kEarnestShare = 0.3;
// The share of earnest rounds that aim one field off the solution, a near miss that Done must
// turn down. Half of the near misses are off in the last field, where both its lines are the last
// ones: a check that stops a line short passes that one.
constexpr double kNearMissShare = 0.4;
constexpr double kLastFieldShare = 0.5;

// Where the layout puts things, in client coordinates; the model decides from it what a click
// at a point hits.
const QRect kClientRect{0, 0, layout::kClientWidth, layout::kClientHeight};
const QRect kDoneRect = ToQRect(layout::kDone);
const QRect kShowRect = ToQRect(layout::kShow);

QRect SquareRect(int r, int c) {
    return ToQRect(layout::SquareRect(r, c));
}

QRect NumberRect(int r, int c) {
    return ToQRect(layout::NumberRect(r, c));
}

std::string_view ModeName(bool excluded) {
    return excluded ? puzzle::kExcluded : puzzle::kIncluded;
}

QString ModeText(std::string_view mode) {
    return QString::fromUtf8(mode.data(), static_cast<qsizetype>(mode.size()));
}

QString Enabled(bool enabled) {
    return enabled ? QStringLiteral("enabled") : QStringLiteral("disabled");
}

QString At(QPoint point) {
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}

QString Field(int r, int c) {
    return QStringLiteral("field (%1, %2)").arg(r).arg(c);
}

// A whole number from the environment, the fallback when unset, nothing when it is no number.
std::optional<uint32_t> Setting(const char* name, uint32_t fallback) {
    if (!qEnvironmentVariableIsSet(name)) {
        return fallback;
    }
    bool ok = false;
    const uint value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? std::optional<uint32_t>(value) : std::nullopt;
}

struct ExpectedBox {
    QString title;
    QString text;
};

// One planned action: what it is, how to do it, and what the model says it must open.
struct Planned {
    Planned(QString what, std::function<void()> perform, QList<ExpectedBox> boxes = {},
            bool deals = false)
        : what(std::move(what)),
          perform(std::move(perform)),
          boxes(std::move(boxes)),
          deals(deals) {}

    QString what;
    std::function<void()> perform;
    QList<ExpectedBox> boxes;
    // New deals a puzzle the model learns only afterwards.
    bool deals;
    // Something already wrong before the action was done.
    QString problem;
};

enum class Move {
    ClickNumber,
    ClickBand,
    ClickHidden,
    ClickButton,
    ClickAnywhere,
    PressDone,
    PressShow,
    PressField,
    New,
    Size,
    Mode,
    Licence,
    About,
    Website,
};

struct MoveKind {
    Move move;
    const char* name;
    double weight;
};

// In the order of Move.
constexpr std::array kMoves{
    MoveKind{Move::ClickNumber, "number clicks", 30},
    MoveKind{Move::ClickBand, "band clicks", 8},
    MoveKind{Move::ClickHidden, "hidden field clicks", 5},
    MoveKind{Move::ClickButton, "button clicks", 8},
    MoveKind{Move::ClickAnywhere, "clicks anywhere", 8},
    MoveKind{Move::PressDone, "Done presses", 6},
    MoveKind{Move::PressShow, "Show presses", 5},
    MoveKind{Move::PressField, "assistive presses", 10},
    MoveKind{Move::New, "New", 5},
    MoveKind{Move::Size, "size choices", 5},
    MoveKind{Move::Mode, "mode choices", 4},
    MoveKind{Move::Licence, "licence boxes", 1.5},
    MoveKind{Move::About, "About boxes", 1.5},
    MoveKind{Move::Website, "website opens", 1.5},
};

static_assert([] {
    for (std::size_t i = 0; i < kMoves.size(); ++i) {
        if (kMoves[i].move != static_cast<Move>(i)) {
            return false;
        }
    }
    return true;
}());

class Monkey {
  public:
    Monkey(uint32_t seed, uint32_t steps, const UrlCatcher& urls)
        : seed_(seed), steps_(steps), urls_(urls), window_(OpenWindow(seed)), rng_(Engine(seed)) {
        for (int r = 0; r < kMaxSize; ++r) {
            for (int c = 0; c < kMaxSize; ++c) {
                numbers_[r][c] = Number(*window_, r, c);
            }
        }
        done_ = Button(*window_, "btDone");
        show_ = Button(*window_, "btShow");
    }

    // The window as it opened: the default options, and a first puzzle dealt with them.
    QString Start() {
        history_.push_back(QStringLiteral("step 0: the window opens"));
        return Verify(0, QStringLiteral("the window opens"),
                      FirstProblem({[this] { return AdoptDeal(); }, [this] { return Mismatch(); },
                                    [this] { return PaintMismatch(); }}));
    }

    QString Step(int step) {
        Planned action = Plan();
        history_.push_back(QStringLiteral("step %1: %2").arg(step).arg(action.what));
        if (history_.size() > kHistory) {
            history_.pop_front();
        }
        const Answered answered = AnswerBoxes([&action] {
            action.perform();
            // Whatever the action posted is handled while its boxes are still collected.
            QCoreApplication::processEvents();
        });
        return Verify(step, action.what,
                      FirstProblem({
                          [&action] { return action.problem; },
                          [&] { return BoxesMismatch(action, answered); },
                          [&] { return action.deals ? AdoptDeal() : QString(); },
                          [this] { return Mismatch(); },
                          [&] { return step % kPaintEvery == 0 ? PaintMismatch() : QString(); },
                      }));
    }

    // Exit, once, at the very end: it closes the window and opens nothing.
    QString Exit() {
        const int step = static_cast<int>(steps_) + 1;
        history_.push_back(QStringLiteral("step %1: Exit").arg(step));
        QAction* exit = uitest::Action(*window_, QStringLiteral("mPuzzleExit"));
        const Answered answered = AnswerBoxes([exit] { exit->trigger(); });
        const Planned action(QStringLiteral("Exit"), {});
        return Verify(step, action.what,
                      FirstProblem({
                          [&] { return BoxesMismatch(action, answered); },
                          [this] {
                              return window_->isVisible()
                                         ? QStringLiteral("Exit left the window open")
                                         : QString();
                          },
                      }));
    }

    QString Summary() const {
        QStringList parts;
        for (std::size_t i = 0; i < kMoves.size(); ++i) {
            parts.append(
                QStringLiteral("%1 %2").arg(moveCounts_[i]).arg(QLatin1String(kMoves[i].name)));
        }
        return QStringLiteral(
                   "monkey did %1; Done found %2 solved and %3 failed rounds; earnest rounds "
                   "marked %4 solutions and %5 near misses")
            .arg(parts.join(QStringLiteral(", ")))
            .arg(solvedRounds_)
            .arg(failedRounds_)
            .arg(solutionsPlayed_)
            .arg(nearMissesPlayed_);
    }

  private:
    // The monkey's own stream, apart from the window's dealer seeded with the same number.
    static std::mt19937 Engine(uint32_t seed) {
        std::seed_seq sequence{seed, 0x6d6f6e6bU};
        return std::mt19937(sequence);
    }

    static std::discrete_distribution<std::size_t> MoveChances() {
        std::array<double, kMoves.size()> weights{};
        std::transform(kMoves.begin(), kMoves.end(), weights.begin(),
                       [](const MoveKind& kind) { return kind.weight; });
        return {weights.begin(), weights.end()};
    }

    static QString FirstProblem(std::initializer_list<std::function<QString()>> checks) {
        for (const auto& check : checks) {
            QString problem = check();
            if (!problem.isEmpty()) {
                return problem;
            }
        }
        return {};
    }

    QString Verify(int step, const QString& what, const QString& problem) const {
        if (problem.isEmpty()) {
            return {};
        }
        QStringList history(history_.begin(), history_.end());
        return QStringLiteral(
                   "monkey seed %1, step %2 of %3, after \"%4\": %5\n"
                   "Last actions:\n  %6\n"
                   "Replay: TALLYGRID_MONKEY_SEED=%1 TALLYGRID_MONKEY_STEPS=%2 ui_monkey_test")
            .arg(seed_)
            .arg(step)
            .arg(steps_)
            .arg(what, problem, history.join(QStringLiteral("\n  ")));
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    QPoint AnyPointOf(QRect rect) {
        return {Uniform(rect.left(), rect.right()), Uniform(rect.top(), rect.bottom())};
    }

    // A field of the puzzle on screen; when guided, one whose mark keeps the target off: the
    // earnest round's target, or else the solution.
    std::pair<int, int> PickField() {
        if (earnest_ || Chance(kGuidedShare)) {
            const puzzle::Grid<FieldColour> aim = earnest_ ? target_ : model_.Solution();
            std::vector<std::pair<int, int>> wrong;
            for (int r = 0; r < Size(); ++r) {
                for (int c = 0; c < Size(); ++c) {
                    if (Marks()[r][c] != aim[r][c]) {
                        wrong.emplace_back(r, c);
                    }
                }
            }
            if (!wrong.empty()) {
                return wrong[static_cast<std::size_t>(
                    Uniform(0, static_cast<int>(wrong.size()) - 1))];
            }
        }
        return {Uniform(0, Size() - 1), Uniform(0, Size() - 1)};
    }

    Planned Plan() {
        const std::size_t index = pickMove_(rng_);
        Move move = kMoves[index].move;
        // An earnest round holds Done back until its target is marked, then presses it, and
        // deals no new puzzle before.
        if (earnest_ && model_.round() == Round::Open) {
            const bool onTarget = Marks() == target_;
            const bool heldBack =
                move == Move::PressDone || move == Move::ClickButton || move == Move::New;
            if (onTarget) {
                move = Move::PressDone;
            } else if (heldBack) {
                move = Move::ClickNumber;
            }
        }
        ++moveCounts_[static_cast<std::size_t>(move)];
        switch (move) {
            case Move::ClickNumber: {
                const auto [r, c] = PickField();
                return Click(AnyPointOf(NumberRect(r, c)),
                             QStringLiteral("on the number of %1").arg(Field(r, c)));
            }
            case Move::ClickBand: {
                const int r = Uniform(0, Size() - 1);
                const int c = Uniform(0, Size() - 1);
                // The square's rows above or below its number's label.
                const QRect square = SquareRect(r, c);
                const QRect number = NumberRect(r, c);
                const QRect band =
                    Chance(0.5) ? QRect(square.topLeft(), number.topRight() - QPoint(0, 1))
                                : QRect(number.bottomLeft() + QPoint(0, 1), square.bottomRight());
                return Click(AnyPointOf(band), QStringLiteral("in a band of %1").arg(Field(r, c)));
            }
            case Move::ClickHidden:
                if (Size() < kMaxSize) {
                    int r = 0;
                    int c = 0;
                    do {
                        r = Uniform(0, kMaxSize - 1);
                        c = Uniform(0, kMaxSize - 1);
                    } while (model_.Active(r, c));
                    return Click(AnyPointOf(SquareRect(r, c)),
                                 QStringLiteral("where hidden %1 would be").arg(Field(r, c)));
                }
                return Click(AnyPointOf(kClientRect),
                             QStringLiteral("anywhere, no field being hidden"));
            case Move::ClickButton: {
                const bool done = Chance(0.5);
                return Click(AnyPointOf(done ? kDoneRect : kShowRect),
                             done ? QStringLiteral("on Done") : QStringLiteral("on Show"));
            }
            case Move::ClickAnywhere:
                return Click(AnyPointOf(kClientRect), QStringLiteral("anywhere"));
            case Move::PressDone: {
                Planned action(QStringLiteral("press Done"),
                               [this] { QTest::mouseClick(done_, Qt::LeftButton); });
                ExpectDone(action);
                return action;
            }
            case Move::PressShow:
                model_.Show();
                return {QStringLiteral("press Show"),
                        [this] { QTest::mouseClick(show_, Qt::LeftButton); }};
            case Move::PressField:
                return PressField();
            case Move::New:
                earnest_ = Chance(kEarnestShare);
                nearMiss_ = earnest_ && Chance(kNearMissShare);
                return {QStringLiteral("New"), Trigger("mPuzzleNew"), {}, true};
            case Move::Size: {
                const int size = Uniform(puzzle::kMinSize, kMaxSize);
                model_.ChooseSize(size);
                return {QStringLiteral("choose %1 x %1").arg(size),
                        Trigger(QStringLiteral("mOptionsSize%1").arg(size))};
            }
            case Move::Mode: {
                const bool excluded = Chance(0.5);
                model_.ChooseMode(ModeName(excluded));
                return {
                    QStringLiteral("choose %1 mode").arg(ModeText(ModeName(excluded))),
                    Trigger(excluded ? "mOptionsSelectionExcluded" : "mOptionsSelectionIncluded")};
            }
            case Move::Licence:
                return {QStringLiteral("Source and copyright"),
                        Trigger("mHelpCopyright"),
                        {{QStringLiteral("TallyGrid licence"),
                          expected::LicenceText(QStringLiteral(TALLYGRID_WEBSITE_URL))}}};
            case Move::About:
                return {QStringLiteral("About"),
                        Trigger("mHelpAbout"),
                        {{QStringLiteral("About \"TallyGrid\""),
                          expected::AboutText(QStringLiteral(TALLYGRID_VERSION))}}};
            case Move::Website:
                ++websiteOpens_;
                return {QStringLiteral("website"), Trigger("mHelpWebsite")};
        }
        return {QStringLiteral("nothing"), [] {}};
    }

    std::function<void()> Trigger(const QString& name) const {
        QAction* item = uitest::Action(*window_, name);
        return [item] { item->trigger(); };
    }
    std::function<void()> Trigger(const char* name) const {
        return Trigger(QString::fromLatin1(name));
    }

    // A real click at a client point; the model decides from the layout what lies under it.
    Planned Click(QPoint point, const QString& aim) {
        Planned action(QStringLiteral("click at %1 %2").arg(At(point), aim),
                       [this, point] { ClickClientAt(*window_, point); });
        if (kDoneRect.contains(point)) {
            action.what += QStringLiteral(", Done ") + Enabled(model_.round() == Round::Open);
            ExpectDone(action);
            return action;
        }
        if (kShowRect.contains(point)) {
            action.what += QStringLiteral(", Show ") + Enabled(model_.round() == Round::Failed);
            model_.Show();
            return action;
        }
        for (int r = 0; r < Size(); ++r) {
            for (int c = 0; c < Size(); ++c) {
                if (NumberRect(r, c).contains(point)) {
                    action.what += QStringLiteral(", toggles %1").arg(Field(r, c));
                    model_.Toggle(r, c);
                    return action;
                }
            }
        }
        action.what += QStringLiteral(", changes nothing");
        return action;
    }

    // The press action assistive technology offers, on any of the 36 fields, shown or not.
    Planned PressField() {
        auto [r, c] = PickField();
        if (Chance(0.5)) {
            r = Uniform(0, kMaxSize - 1);
            c = Uniform(0, kMaxSize - 1);
        }
        QAccessibleActionInterface* actions = Accessible(numbers_[r][c])->actionInterface();
        Planned action(
            QStringLiteral("assistive press on %1%2")
                .arg(Field(r, c), model_.Active(r, c) ? QString() : QStringLiteral(", hidden")),
            [actions] { actions->doAction(QAccessibleActionInterface::pressAction()); });
        // A hidden number offers no press, and pressing it all the same changes nothing.
        const bool offered = actions != nullptr && actions->actionNames().contains(
                                                       QAccessibleActionInterface::pressAction());
        if (actions == nullptr || offered != model_.Active(r, c)) {
            action.perform = [] {};
            action.problem = offered ? QStringLiteral("the hidden number offers a press action")
                                     : QStringLiteral("the number offers no press action");
            return action;
        }
        model_.Toggle(r, c);
        return action;
    }

    // Done, when open, must tell by the model's own sums whether the marks solve the puzzle.
    void ExpectDone(Planned& action) {
        if (model_.round() != Round::Open) {
            return;
        }
        const bool solved = model_.Solved();
        if (Marks() == model_.Solution() && !solved) {
            action.problem =
                QStringLiteral("the hidden solution is marked, yet it misses the sums on screen");
        }
        if (earnest_ && Marks() == target_) {
            ++(nearMiss_ ? nearMissesPlayed_ : solutionsPlayed_);
        }
        action.boxes.append({QStringLiteral("Tally Grid"), expected::Verdict(solved)});
        model_.Done();
        ++(solved ? solvedRounds_ : failedRounds_);
    }

    // Takes a fresh deal into the model, after checking that it keeps a deal's guarantees, and
    // picks the marks an earnest round aims at.
    QString AdoptDeal() {
        const std::string broken = model_.New(window_->state());
        if (!broken.empty()) {
            return QStringLiteral("New dealt a puzzle that breaks a promise: %1")
                .arg(QString::fromStdString(broken));
        }
        target_ = model_.Solution();
        if (nearMiss_) {
            const int last = Size() - 1;
            const bool lastField = Chance(kLastFieldShare);
            const int r = lastField ? last : Uniform(0, last);
            const int c = lastField ? last : Uniform(0, last);
            FieldColour& mark = target_[r][c];
            mark = mark == FieldColour::White ? model_.MarkColour() : FieldColour::White;
        }
        return {};
    }

    QString BoxesMismatch(const Planned& action, const Answered& answered) const {
        QStringList seen;
        for (const SeenBox& box : answered.boxes) {
            seen.append(QStringLiteral("\"%1\": \"%2\"").arg(box.title, box.text));
        }
        bool same = answered.boxes.size() == action.boxes.size();
        for (qsizetype i = 0; same && i < action.boxes.size(); ++i) {
            same = answered.boxes[i].title == action.boxes[i].title &&
                   answered.boxes[i].text == action.boxes[i].text;
        }
        if (same) {
            return {};
        }
        QStringList wanted;
        for (const ExpectedBox& box : action.boxes) {
            wanted.append(QStringLiteral("\"%1\": \"%2\"").arg(box.title, box.text));
        }
        return QStringLiteral("boxes opened [%1], wanted [%2]")
            .arg(seen.join(QStringLiteral(", ")), wanted.join(QStringLiteral(", ")));
    }

    QString Mismatch() const {
        return FirstProblem({[this] { return StateMismatch(); },
                             [this] { return ShownMismatch(*window_, window_->game()); },
                             [this] { return ControlsMismatch(); }});
    }

    // The game against the model: the round, options, the puzzle dealt and the marks.
    QString StateMismatch() const {
        return QString::fromStdString(model_.Difference(window_->game()));
    }

    // What the window's value does not hold: the website opened, and the window still open.
    QString ControlsMismatch() const {
        const QUrl website(QStringLiteral(TALLYGRID_WEBSITE_URL));
        if (urls_.opened.size() != websiteOpens_ ||
            std::any_of(urls_.opened.begin(), urls_.opened.end(),
                        [&website](const QUrl& url) { return url != website; })) {
            QStringList opened;
            for (const QUrl& url : urls_.opened) {
                opened.append(url.toString());
            }
            return QStringLiteral("opened [%1], wanted %2 times %3")
                .arg(opened.join(QStringLiteral(", ")))
                .arg(websiteOpens_)
                .arg(website.toString());
        }
        if (!window_->isVisible()) {
            return QStringLiteral("the window closed");
        }
        return {};
    }

    // The painted squares: the model's marks on the puzzle, the bare background where fields hide.
    QString PaintMismatch() const {
        const QString marks = MarksMismatch(*window_, Marks());
        if (!marks.isEmpty()) {
            return marks;
        }
        const QImage image = GrabClient(*window_);
        const QColor background = Client(*window_)->palette().color(QPalette::Window);
        for (int r = 0; r < kMaxSize; ++r) {
            for (int c = 0; c < kMaxSize; ++c) {
                const QPoint inBand = SquareRect(r, c).topLeft() + QPoint(6, 6);
                if (!model_.Active(r, c) && PixelAt(image, inBand) != background) {
                    return QStringLiteral("hidden %1 painted %2")
                        .arg(Field(r, c), PixelAt(image, inBand).name());
                }
            }
        }
        return {};
    }

    const uint32_t seed_;
    const uint32_t steps_;
    const UrlCatcher& urls_;
    std::unique_ptr<TfTG> window_;
    std::mt19937 rng_;
    std::discrete_distribution<std::size_t> pickMove_ = MoveChances();
    int Size() const { return model_.state().PuzzleSize; }
    const puzzle::Grid<FieldColour>& Marks() const { return model_.state().FieldColours; }

    puzzletest::RoundModel model_;
    int websiteOpens_ = 0;
    bool earnest_ = false;
    bool nearMiss_ = false;
    // The marks an earnest round works towards: the solution, or a near miss of it.
    puzzle::Grid<FieldColour> target_{};
    std::deque<QString> history_;
    std::array<int, kMoves.size()> moveCounts_{};
    int solvedRounds_ = 0;
    int failedRounds_ = 0;
    int solutionsPlayed_ = 0;
    int nearMissesPlayed_ = 0;

    std::array<std::array<ui::StaticText*, kMaxSize>, kMaxSize> numbers_{};
    QPushButton* done_ = nullptr;
    QPushButton* show_ = nullptr;
};

}  // namespace

class MonkeyTest final : public QObject {
    Q_OBJECT

  private slots:
    // Exit closes the only window at the end; that must not end the test program.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void randomActions() {
        const std::optional<uint32_t> seed = Setting("TALLYGRID_MONKEY_SEED", kSeed);
        const std::optional<uint32_t> steps = Setting("TALLYGRID_MONKEY_STEPS", kDefaultSteps);
        QVERIFY2(seed && steps && *steps > 0,
                 "TALLYGRID_MONKEY_SEED and TALLYGRID_MONKEY_STEPS take positive whole numbers");
        qInfo(
            "monkey seed %u, %u steps (TALLYGRID_MONKEY_SEED and TALLYGRID_MONKEY_STEPS override "
            "them)",
            *seed, *steps);

        const UrlCatcher urls;
        Monkey monkey(*seed, *steps, urls);
        QString problem = monkey.Start();
        for (int step = 1; problem.isEmpty() && step <= static_cast<int>(*steps); ++step) {
            problem = monkey.Step(step);
        }
        if (problem.isEmpty()) {
            problem = monkey.Exit();
        }
        qInfo("%s", qPrintable(monkey.Summary()));
        if (!problem.isEmpty()) {
            QFAIL(qPrintable(problem));
        }
    }
};

QTEST_MAIN(MonkeyTest)
#include "ui_monkey_test.moc"
