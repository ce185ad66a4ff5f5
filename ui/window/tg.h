// The game's one window: its components, its menu, and a handler for each of their events.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

#include "puzzle/game.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/random_source.h"
#include "ui/rules/commands.h"
#include "ui/rules/interaction.h"
#include "ui/window/components.h"

class QAction;
class QMessageBox;

namespace ui {
class Announcer;
}  // namespace ui

// Every field as (row, column), row-major: one list makes both the field handlers and their
// table.
// clang-format off
#define TG_FIELDS(X) \
    X(0, 0) X(0, 1) X(0, 2) X(0, 3) X(0, 4) X(0, 5) \
    X(1, 0) X(1, 1) X(1, 2) X(1, 3) X(1, 4) X(1, 5) \
    X(2, 0) X(2, 1) X(2, 2) X(2, 3) X(2, 4) X(2, 5) \
    X(3, 0) X(3, 1) X(3, 2) X(3, 3) X(3, 4) X(3, 5) \
    X(4, 0) X(4, 1) X(4, 2) X(4, 3) X(4, 4) X(4, 5) \
    X(5, 0) X(5, 1) X(5, 2) X(5, 3) X(5, 4) X(5, 5)
// clang-format on

// The field labels' click handlers, laGrid00Click to laGrid55Click, each naming its own field.
#define TG_FIELD_CLICK(R, C)                                                      \
    void laGrid##R##C##Click() {                                                  \
        Hand(ui::command::Toggle{R, C}, Caller::MayWait, laGrids[R][C]->stamp()); \
    }

class TfTG final : public QMainWindow {
    Q_OBJECT
  public:
    // The window deals its puzzles from `random`, by default the clock-seeded source.
    explicit TfTG(std::unique_ptr<puzzle::RandomSource> random = nullptr);
    ~TfTG() override;

    // The game as it stands, for whoever needs to read it (tests, assistive checks); the window
    // shows exactly this value.
    const puzzle::Game& game() const { return game_; }
    const puzzle::PuzzleState& state() const { return game_.state; }

    // The handlers of the components' events. Each hands its command to the window's rules,
    // which decide whether and when it runs.

    // Menu items.
    void mPuzzleNewClick();
    void mPuzzleExitClick();
    void mOptionsSize4Click();
    void mOptionsSize5Click();
    void mOptionsSize6Click();
    void mOptionsSelectionExcludedClick();
    void mOptionsSelectionIncludedClick();
    void mHelpCopyrightClick();
    void mHelpWebsiteClick();
    void mHelpAboutClick();

    // Buttons.
    void btDoneClick();
    void btShowClick();

    // Field numbers.
    TG_FIELDS(TG_FIELD_CLICK)

    // Runs one of the game's message boxes until it is closed. Tests put in their own, to read
    // the box without entering its event loop.
    using BoxRunner = std::function<void(QMessageBox& box)>;
    void setBoxRunner(BoxRunner runner) { runBox_ = std::move(runner); }

    // Whether one of the game's message boxes is open; commands that arrive meanwhile are dropped.
    bool isBoxOpen() const { return interaction_.lifecycle() == ui::Lifecycle::BoxOpen; }
    // How many commands have reached the window so far, run or dropped, so that a test can wait
    // for one to arrive.
    int commandsArrived() const { return interaction_.arrived(); }
    // Whether no command waits for its turn or runs.
    bool commandsIdle() const { return interaction_.idle(); }

    // The clock of the inputs' arrival, one that never goes back. Tests and benchmarks put in one
    // they control.
    using Clock = std::function<ui::InputTime::Point()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Tests watch the inputs that the window makes of its events.
    void setInputWatcher(std::function<void(const ui::Input&)> watcher) {
        watchInputs_ = std::move(watcher);
    }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    template <typename T>
    using FieldTable = std::array<std::array<T*, puzzle::kMaxSize>, puzzle::kMaxSize>;
    using SumTable = std::array<std::array<ui::StaticText*, puzzle::kMaxSize>, 2>;

    void FormCreate();
    void BuildLayout();
    void BuildMenu();

    using Caller = ui::input::Caller;
    void Hand(const ui::Command& command, Caller caller, ui::EventStamp stamp = std::nullopt);
    // One input to the window's rules, at its arrival now, and their effects carried out.
    void Step(const ui::Event& event, ui::EventStamp stamp = std::nullopt);
    void CarryOut(const ui::Effect& effect);
    void OpenBox(ui::Box box);
    void Arm(const ui::effect::ArmTimer& arm);

    // Sets the components from the game: what differs from the record of the last render, so a
    // toggle formats and sets only its own field, and a reveal only the fields it marks.
    void Render();
    void RenderField(int row, int column);
    void RenderSum(int line, int k);
    void RenderOptionMarks();
    // Show alone, from the game value.
    void RenderShow();

    puzzle::Game game_;
    std::unique_ptr<puzzle::RandomSource> random_;
    BoxRunner runBox_;
    ui::Interaction interaction_;
    Clock clock_;
    std::function<void(const ui::Input&)> watchInputs_;
    // The one timer, armed for the rules' nearest deadline.
    QTimer deadline_;

    QAction* mPuzzleNew = nullptr;
    QAction* mPuzzleExit = nullptr;
    QAction* mOptionsSize4 = nullptr;
    QAction* mOptionsSize5 = nullptr;
    QAction* mOptionsSize6 = nullptr;
    QAction* mOptionsSelectionExcluded = nullptr;
    QAction* mOptionsSelectionIncluded = nullptr;
    QAction* mHelpCopyright = nullptr;
    QAction* mHelpWebsite = nullptr;
    QAction* mHelpAbout = nullptr;

    ui::Memo* edRules = nullptr;
    ui::Memo* edHelp = nullptr;
    ui::PushButton* btDone = nullptr;
    ui::PushButton* btShow = nullptr;
    // Speaks each toggle to a screen reader, whose focus is never on the field.
    ui::Announcer* announcer_ = nullptr;

    // Index tables over the 84 grid components, so grid code can address them by row and column.
    FieldTable<ui::FilledRect> shGrids{};
    FieldTable<ui::StaticText> laGrids{};
    SumTable laSums{};

    // What the last render drew, and the fixed texts it fills in, made display text once.
    struct Drawn;
    std::unique_ptr<Drawn> drawn_;
};

#undef TG_FIELD_CLICK
