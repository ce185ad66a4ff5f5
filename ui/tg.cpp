// The game window: layout, menu, showing the puzzle state and the commands.
#include "ui/tg.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QUrl>

#include "puzzle/generator.h"
#include "puzzle/marks.h"
#include "ui/accessibility.h"
#include "ui/colours.h"
#include "ui/components.h"
#include "ui/layout.h"
#include "ui/menu_bar_style.h"
#include "ui/texts.h"

using puzzle::kMaxSize;
using ui::DisplayText;

namespace {

// Component names carry the row and column, or the line kind and index, as two digits.
QByteArray IndexedName(const char* prefix, int first, int second) {
    // Each index becomes a single character, so both must lie in 0 to 9: "laGrid" with 2 and 3
    // gives "laGrid23".
    return QByteArray(prefix) + char('0' + first) + char('0' + second);
}

using Handler = void (TfTG::*)();
// Pastes the two digits into a handler's name: R = 2 and C = 3 give &TfTG::laGrid23Click. The
// trailing comma lets the entries follow one another as the array's initialisers.
#define TG_FIELD_CLICK_ENTRY(R, C) &TfTG::laGrid##R##C##Click,
// Row-major, like the field list they come from.
constexpr std::array<Handler, kMaxSize * kMaxSize> kFieldClicks{TG_FIELDS(TG_FIELD_CLICK_ENTRY)};
#undef TG_FIELD_CLICK_ENTRY

}  // namespace

// A null `random` is accepted here and replaced in FormCreate. Boxes are run through runBox_,
// which by default blocks in exec() until the player closes the box.
TfTG::TfTG(std::unique_ptr<puzzle::RandomSource> random)
    : random_(std::move(random)), runBox_([](QMessageBox& box) { box.exec(); }) {
    setObjectName(QStringLiteral("fTG"));
    setWindowTitle(DisplayText(texts::kWindowCaption));
    // CustomizeWindowHint turns off the default title-bar hints, so the window gets just the ones
    // listed; with no maximise hint among them it offers no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    FormCreate();
}

TfTG::~TfTG() = default;

// The order matters: the closing trigger runs a command that uses the widgets from BuildLayout,
// the actions from BuildMenu and the random source, so all three must exist by then.
void TfTG::FormCreate() {
    ui::InstallAccessibility();
    BuildLayout();
    BuildMenu();
    move(layout::kWindowPosition.x, layout::kWindowPosition.y);
    ui::StyleMenuBar(*menuBar());
    // The menu bar's height is measured after it has been styled, and added to the client height
    // so that the bar takes nothing from the layout's own area.
    resize(layout::kClientWidth, layout::kClientHeight + menuBar()->sizeHint().height());

    if (!random_) {
        random_ = std::make_unique<puzzle::ClockRandom>();
    }
    // The options start at the state's defaults; the menu's own handlers set their check marks.
    ShowOptionMarks();
    // Deals the first puzzle through the action's signal, so it takes the same path (Wire, then
    // RunCommand) as the player's own New.
    mPuzzleNew->trigger();
}

// The lambda takes no arguments, so one template serves signals of different signatures; the
// `checked` flag that clicked and triggered carry is dropped. With `this` as the context object,
// the connection ends with the window.
template <typename Signal, typename Sender>
void TfTG::Wire(Sender* sender, Signal signal, Handler handler) {
    connect(sender, signal, this, [this, handler] { RunCommand(handler); });
}

// Commands that arrive while a box is open are dropped, since the box runs a nested event loop
// inside an unfinished command. Qt flips a checkable item's mark before it emits triggered, so the
// marks are first put back to what state_ holds.
void TfTG::RunCommand(Handler handler) {
    if (boxOpen_) {
        ShowOptionMarks();
        return;
    }
    // The last toggle's announcement stays only until the next command.
    announcer_->withdraw();
    (this->*handler)();
}

// Runs the menu handlers of the options as they stand, which set the items' check marks.
void TfTG::ShowOptionMarks() {
    // Handlers in size order starting at kMinSize, so the offset from kMinSize picks the one for
    // SizeOption. They are called directly and not through RunCommand, which lets this work while
    // a box is open; at() throws on a size outside the range.
    constexpr std::array<Handler, puzzle::kMaxSize - puzzle::kMinSize + 1> sizeClicks{
        &TfTG::mOptionsSize4Click, &TfTG::mOptionsSize5Click, &TfTG::mOptionsSize6Click};
    (this->*sizeClicks.at(state_.SizeOption - puzzle::kMinSize))();
    (this->*(state_.SelectionOption == puzzle::kExcluded
                 ? &TfTG::mOptionsSelectionExcludedClick
                 : &TfTG::mOptionsSelectionIncludedClick))();
}

// Makes the components for the largest puzzle once. Smaller puzzles hide the surplus in
// ShowPuzzle, so a change of size never creates or deletes a widget.
void TfTG::BuildLayout() {
    using ui::Place;
    auto* client = new ui::ClientArea(this);
    client->setObjectName(QStringLiteral("fTGClient"));
    client->setPalette(ui::GamePalette());
    client->setAutoFillBackground(true);
    // Set before the number and title fonts are made, as those are derived from the client's font.
    client->setFont(ui::PixelFont(font(), layout::kDefaultFontHeight, false));
    setCentralWidget(client);
    const QFont numberFont = ui::PixelFont(client->font(), layout::kNumberFontHeight, true);

    auto* title = Place<ui::StaticText>(client, "StaticText1", ui::ToQRect(layout::kTitle));
    title->setFont(ui::PixelFont(client->font(), layout::kTitleFontHeight, true));
    title->setCaption(DisplayText(texts::kTitle));

    edRules = Place<ui::Memo>(client, "edRules", ui::ToQRect(layout::kRules));
    edRules->setText(DisplayText(texts::kRules));

    const QString layoutCaption = DisplayText(texts::kFieldLayoutCaption);
    // `line` is the line kind, the same first index that ShowPuzzle addresses with kRowLines and
    // kColumnLines. The caption set here stands only until ShowPuzzle writes a sum over it.
    for (int line = 0; line < 2; ++line) {
        for (int k = 0; k < kMaxSize; ++k) {
            auto* sum = Place<ui::StaticText>(client, IndexedName("laSum", line, k),
                                              ui::ToQRect(layout::SumRect(line, k)));
            sum->setFont(numberFont);
            sum->setTextColour(ui::kSumBlue);
            sum->setCaption(layoutCaption);
            laSums[line][k] = sum;
        }
    }
    // Squares first, so that the number labels are drawn above them.
    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            shGrids[r][c] = Place<ui::FilledRect>(client, IndexedName("shGrid", r, c),
                                                  ui::ToQRect(layout::SquareRect(r, c)));
        }
    }
    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            auto* number = Place<ui::StaticText>(client, IndexedName("laGrid", r, c),
                                                 ui::ToQRect(layout::NumberRect(r, c)));
            number->setFont(numberFont);
            number->setTextColour(ui::kNumberBlack);
            number->setCaption(layoutCaption);
            number->setPressable(true);
            // The row-major index must match the table's order: with kMaxSize 6, row 2 and column
            // 3 give 15, the entry for laGrid23Click, which calls laGridClick(2, 3).
            Wire(number, &ui::StaticText::clicked, kFieldClicks[r * kMaxSize + c]);
            laGrids[r][c] = number;
        }
    }

    // Gets no text here, because the help depends on the selection mode of the puzzle dealt;
    // mPuzzleNewClick fills it in.
    edHelp = Place<ui::Memo>(client, "edHelp", ui::ToQRect(layout::kHelp));

    btDone = Place<QPushButton>(client, "btDone", ui::ToQRect(layout::kDone));
    btDone->setText(DisplayText(texts::kDone));
    Wire(btDone, &QPushButton::clicked, &TfTG::btDoneClick);

    btShow = Place<QPushButton>(client, "btShow", ui::ToQRect(layout::kShow));
    btShow->setText(DisplayText(texts::kShow));
    // Show takes the focus from a mouse click but is left out of the Tab order.
    btShow->setFocusPolicy(Qt::ClickFocus);
    Wire(btShow, &QPushButton::clicked, &TfTG::btShowClick);
    // The focused Done answers Enter as well as Space, the way a dialog's buttons do.
    btDone->setAutoDefault(true);
    btDone->setFocus();

    // Must exist before the first command runs, as RunCommand calls withdraw() on it without a
    // null check.
    announcer_ = new ui::Announcer(client);
    announcer_->setObjectName(QStringLiteral("Announcer"));
}

void TfTG::BuildMenu() {
    QMenuBar* mMenu = menuBar();
    mMenu->setObjectName(QStringLiteral("mMenu"));
    // The parent given here owns the menu: adding a finished menu to a bar or to another menu does
    // not transfer ownership in Qt.
    const auto addMenu = [](QWidget* parent, const char* name, std::string_view caption) {
        auto* menu = new QMenu(DisplayText(caption), parent);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    const auto addItem = [this](QMenu* menu, const char* name, std::string_view caption,
                                Handler handler) {
        QAction* item = menu->addAction(DisplayText(caption));
        item->setObjectName(QString::fromLatin1(name));
        Wire(item, &QAction::triggered, handler);
        return item;
    };
    // The handlers set the check marks themselves; the items are not grouped.
    const auto addCheckItem = [&addItem](QMenu* menu, const char* name, std::string_view caption,
                                         Handler handler) {
        QAction* item = addItem(menu, name, caption, handler);
        // Qt unchecks an item that is chosen while already checked. Its handler then checks it
        // again, so choosing the current size leaves its mark in place.
        item->setCheckable(true);
        return item;
    };

    QMenu* mPuzzle = addMenu(mMenu, "mPuzzle", texts::kMenuPuzzle);
    mPuzzleNew = addItem(mPuzzle, "mPuzzleNew", texts::kMenuNew, &TfTG::mPuzzleNewClick);
    mPuzzleExit = addItem(mPuzzle, "mPuzzleExit", texts::kMenuExit, &TfTG::mPuzzleExitClick);
    mMenu->addMenu(mPuzzle);

    QMenu* mOptions = addMenu(mMenu, "mOptions", texts::kMenuOptions);
    QMenu* mOptionsSize = addMenu(mOptions, "mOptionsSize", texts::kMenuSize);
    mOptionsSize4 =
        addCheckItem(mOptionsSize, "mOptionsSize4", texts::kMenuSize4, &TfTG::mOptionsSize4Click);
    mOptionsSize5 =
        addCheckItem(mOptionsSize, "mOptionsSize5", texts::kMenuSize5, &TfTG::mOptionsSize5Click);
    mOptionsSize6 =
        addCheckItem(mOptionsSize, "mOptionsSize6", texts::kMenuSize6, &TfTG::mOptionsSize6Click);
    mOptions->addMenu(mOptionsSize);
    QMenu* mOptionsSelection = addMenu(mOptions, "mOptionsSelection", texts::kMenuSelection);
    mOptionsSelectionExcluded =
        addCheckItem(mOptionsSelection, "mOptionsSelectionExcluded", texts::kMenuExcluded,
                     &TfTG::mOptionsSelectionExcludedClick);
    mOptionsSelectionIncluded =
        addCheckItem(mOptionsSelection, "mOptionsSelectionIncluded", texts::kMenuIncluded,
                     &TfTG::mOptionsSelectionIncludedClick);
    mOptions->addMenu(mOptionsSelection);
    mMenu->addMenu(mOptions);

    QMenu* mHelp = addMenu(mMenu, "mHelp", texts::kMenuHelp);
    mHelpCopyright =
        addItem(mHelp, "mHelpCopyright", texts::kMenuCopyright, &TfTG::mHelpCopyrightClick);
    mHelpWebsite = addItem(mHelp, "mHelpWebsite", texts::kMenuWebsite, &TfTG::mHelpWebsiteClick);
    mHelp->addSeparator()->setObjectName(QStringLiteral("MenuItem1"));
    mHelpAbout = addItem(mHelp, "mHelpAbout", texts::kMenuAbout, &TfTG::mHelpAboutClick);
    mMenu->addMenu(mHelp);
}

// The state is dealt first, since the help text and ShowPuzzle both read it. The help is written
// here and not in SelectMode, so a changed option leaves the text for the puzzle on show until the
// next New.
void TfTG::mPuzzleNewClick() {
    puzzle::NewPuzzle(state_, *random_);
    edHelp->setText(DisplayText(texts::HelpText(state_.PuzzleSelection)));
    ShowPuzzle();
    btDone->setEnabled(true);
    // Show stays disabled until a check of this puzzle fails.
    btShow->setEnabled(false);
    // A check greys Done, and the keyboard focus has nowhere else to go; the next round gives it
    // back, so that Space and Enter reach Done again.
    if (focusWidget() == nullptr) {
        btDone->setFocus();
    }
}

void TfTG::mPuzzleExitClick() {
    close();
}

void TfTG::mOptionsSize4Click() {
    SelectSize(4);
}
void TfTG::mOptionsSize5Click() {
    SelectSize(5);
}
void TfTG::mOptionsSize6Click() {
    SelectSize(6);
}

// Writes all three marks on each call, which makes the ungrouped items behave as a single choice.
// setChecked does not emit triggered, so the handlers are not entered again. The board is not
// redrawn here.
void TfTG::SelectSize(int32_t size) {
    mOptionsSize4->setChecked(size == 4);
    mOptionsSize5->setChecked(size == 5);
    mOptionsSize6->setChecked(size == 6);
    puzzle::SetSizeOption(state_, size);
}

void TfTG::mOptionsSelectionExcludedClick() {
    SelectMode(true);
}
void TfTG::mOptionsSelectionIncludedClick() {
    SelectMode(false);
}

// Both marks follow from the one flag, so exactly one of the two items is checked.
void TfTG::SelectMode(bool excluded) {
    mOptionsSelectionExcluded->setChecked(excluded);
    mOptionsSelectionIncluded->setChecked(!excluded);
    puzzle::SetSelectionOption(state_, excluded ? puzzle::kExcluded : puzzle::kIncluded);
}

void TfTG::btDoneClick() {
    const bool solved = puzzle::CheckSolution(state_);
    // Blocks until the box is closed, so the buttons change only after the player has read the
    // result.
    Inform(texts::kBoxCaption, solved ? texts::kSolved : texts::kNotSolved);
    if (!solved) {
        btShow->setEnabled(true);
    }
    // Disabled whatever the result, so a puzzle can be checked once; New enables it again.
    btDone->setEnabled(false);
}

// Only the marks are redrawn, from the colours now in state_; captions and sums are left as
// ShowPuzzle wrote them.
void TfTG::btShowClick() {
    puzzle::RevealSolution(state_);
    ShowSquares();
}

void TfTG::mHelpCopyrightClick() {
    Inform(texts::kLicenceCaption, texts::LicenceText());
}

void TfTG::mHelpWebsiteClick() {
    QDesktopServices::openUrl(QUrl(DisplayText(texts::kPuzzleWebsiteUrl)));
}

void TfTG::mHelpAboutClick() {
    Inform(texts::kAboutCaption, texts::AboutText(TALLYGRID_VERSION));
}

void TfTG::Inform(std::string_view caption, std::string_view text) {
    QMessageBox box(QMessageBox::Information, DisplayText(caption), DisplayText(text),
                    QMessageBox::Ok, this);
    // The keyboard goes back to the window once the box has closed, even where no window
    // manager hands it back. The window takes it at once, before the command goes on, so that
    // the widget that had the focus (Done) has it again before Done's command greys it.
    const bool wasActive = isActiveWindow();
    {
        // Makes RunCommand drop commands for as long as the box runs. The inner scope restores the
        // flag before the focus is handed back, and does so even if runBox_ throws.
        const QScopedValueRollback open(boxOpen_, true);
        runBox_(box);
    }
    // A window that was not active before the box does not take the keyboard from another one.
    if (wasActive) {
        activateWindow();
        // Deprecated from Qt 6.5, but the only way to take the keyboard back without a window
        // manager's help.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(this);
        QT_WARNING_POP
    }
}

// The toggle comes first, because the square and the announcement are both made from the colour it
// leaves in state_.
void TfTG::laGridClick(int row, int column) {
    puzzle::ToggleField(state_, row, column);
    ShowField(row, column);
    AnnounceToggle(row, column);
}

// Visibility is set over the whole kMaxSize grid, so that fields left from a larger puzzle are
// hidden. For size 4, sums 0 to 3 show and 4 and 5 do not.
void TfTG::ShowPuzzle() {
    const int n = state_.PuzzleSize;
    for (int line = 0; line < 2; ++line) {
        for (int k = 0; k < kMaxSize; ++k) {
            laSums[line][k]->setVisible(k < n);
        }
    }
    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            const bool active = puzzle::IsActive(state_, r, c);
            shGrids[r][c]->setVisible(active);
            laGrids[r][c]->setVisible(active);
            if (!active) {
                // A hidden field keeps no mark from an earlier, larger puzzle.
                laGrids[r][c]->setChecked(false);
                continue;
            }
            ui::StaticText* number = laGrids[r][c];
            // The sign of a stored number is not shown to the player: -7 appears as 7.
            const QString caption = QString::number(std::abs(state_.Numbers[r][c]));
            number->setCaption(caption);
            // Positions are spoken from 1, so row 0, column 2 is named with 1 and 3.
            // AnnounceToggle reuses this name.
            number->setAccessibleName(
                DisplayText(texts::kFieldName).arg(r + 1).arg(c + 1).arg(caption));
            number->setAccessibleDescription(DisplayText(texts::kFieldDescription)
                                                 .arg(state_.Sums[puzzle::kRowLines][r])
                                                 .arg(state_.Sums[puzzle::kColumnLines][c]));
            ShowField(r, c);
        }
    }
    // Stops at the puzzle's size: hidden sum labels keep an old caption, which is overwritten when
    // a larger puzzle shows them again.
    for (int k = 0; k < n; ++k) {
        const QString row = QString::number(state_.Sums[puzzle::kRowLines][k]);
        const QString column = QString::number(state_.Sums[puzzle::kColumnLines][k]);
        laSums[puzzle::kRowLines][k]->setCaption(row);
        laSums[puzzle::kRowLines][k]->setAccessibleName(
            DisplayText(texts::kRowSumName).arg(k + 1).arg(row));
        laSums[puzzle::kColumnLines][k]->setCaption(column);
        laSums[puzzle::kColumnLines][k]->setAccessibleName(
            DisplayText(texts::kColumnSumName).arg(k + 1).arg(column));
    }
}

// The mark: the square's fill, and the number's checked state once the fill is set.
void TfTG::ShowField(int row, int column) {
    const puzzle::FieldColour colour = state_.FieldColours[row][column];
    shGrids[row][column]->setFill(ui::ToQColor(colour));
    // Any colour other than White counts as checked, so the checked state alone does not tell
    // different marks apart.
    laGrids[row][column]->setChecked(colour != puzzle::FieldColour::White);
}

// Both texts go into one arg() call, which replaces them in a single pass, so a percent sign in
// the first is not taken for a placeholder. The name is the one ShowPuzzle last gave the field.
void TfTG::AnnounceToggle(int row, int column) {
    ui::StaticText* number = laGrids[row][column];
    announcer_->announce(DisplayText(texts::kToggleAnnouncement)
                             .arg(number->accessibleName(),
                                  DisplayText(texts::MarkWord(state_.FieldColours[row][column]))));
}

// Covers the active size only; ShowPuzzle has already hidden and unchecked the fields beyond it.
void TfTG::ShowSquares() {
    for (int r = 0; r < state_.PuzzleSize; ++r) {
        for (int c = 0; c < state_.PuzzleSize; ++c) {
            ShowField(r, c);
        }
    }
}
