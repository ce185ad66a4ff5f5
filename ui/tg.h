// The game's one window: its components, its menu, and a handler for each of their events.
#pragma once

#include <QMainWindow>

#include <array>
#include <memory>

#include "puzzle/puzzle_state.h"
#include "puzzle/random_source.h"

class QAction;
class QPushButton;

namespace ui {
class FilledRect;
class Memo;
class StaticText;
}  // namespace ui

// The field labels' click handlers, laGrid00Click to laGrid55Click, each naming its own field.
// clang-format off
#define TG_FIELD_CLICK(R, C) void laGrid##R##C##Click() { laGridClick(R, C); }
#define TG_FIELD_CLICK_ROW(R) \
    TG_FIELD_CLICK(R, 0) TG_FIELD_CLICK(R, 1) TG_FIELD_CLICK(R, 2) \
    TG_FIELD_CLICK(R, 3) TG_FIELD_CLICK(R, 4) TG_FIELD_CLICK(R, 5)
// clang-format on

class TfTG final : public QMainWindow {
    Q_OBJECT
  public:
    // The window deals its puzzles from `random`, by default the clock-seeded source.
    explicit TfTG(std::unique_ptr<puzzle::RandomSource> random = nullptr);
    ~TfTG() override;

    // The game as it stands, for whoever needs to read it (tests, assistive checks).
    const puzzle::PuzzleState& state() const { return state_; }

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
    TG_FIELD_CLICK_ROW(0)
    TG_FIELD_CLICK_ROW(1)
    TG_FIELD_CLICK_ROW(2)
    TG_FIELD_CLICK_ROW(3)
    TG_FIELD_CLICK_ROW(4)
    TG_FIELD_CLICK_ROW(5)

  private:
    template <typename T>
    using FieldTable = std::array<std::array<T*, puzzle::kMaxSize>, puzzle::kMaxSize>;
    using SumTable = std::array<std::array<ui::StaticText*, puzzle::kMaxSize>, 2>;

    void FormCreate();
    void BuildLayout();
    void BuildMenu();

    void laGridClick(int row, int column);
    void SelectSize(int32_t size);
    void SelectMode(bool excluded);
    void Inform(std::string_view caption, std::string_view text);

    // Showing the state: the whole puzzle after New, only the squares after a toggle or reveal.
    void ShowPuzzle();
    void ShowField(int row, int column);
    void ShowSquares();

    puzzle::PuzzleState state_;
    std::unique_ptr<puzzle::RandomSource> random_;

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
    QPushButton* btDone = nullptr;
    QPushButton* btShow = nullptr;

    // Index tables over the 84 grid components, so grid code can address them by row and column.
    FieldTable<ui::FilledRect> shGrids{};
    FieldTable<ui::StaticText> laGrids{};
    SumTable laSums{};
};

#undef TG_FIELD_CLICK_ROW
#undef TG_FIELD_CLICK
