// The game window: layout, menu, showing the puzzle state and the commands.
#include "ui/window/tg.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QUrl>

#include "ui/window/accessibility.h"
#include "ui/window/announcements.h"
#include "ui/window/colours.h"
#include "ui/window/command_queue.h"
#include "ui/window/components.h"
#include "ui/window/layout.h"
#include "ui/window/menu_bar_style.h"
#include "ui/window/message_box.h"
#include "ui/window/repeat_filter.h"
#include "ui/window/texts.h"

using puzzle::kMaxSize;
using ui::DisplayText;

namespace {

// Component names carry the row and column, or the line kind and index, as two digits.
QByteArray IndexedName(const char* prefix, int first, int second) {
    return QByteArray(prefix) + char('0' + first) + char('0' + second);
}

// Accessible texts set only when they change: assistive technology hears of every setting, and
// a render sets them all.
void SetAccessibleName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}
void SetAccessibleDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

using Handler = void (TfTG::*)();
#define TG_FIELD_CLICK_ENTRY(R, C) &TfTG::laGrid##R##C##Click,
// Row-major, like the field list they come from.
constexpr std::array<Handler, kMaxSize * kMaxSize> kFieldClicks{TG_FIELDS(TG_FIELD_CLICK_ENTRY)};
#undef TG_FIELD_CLICK_ENTRY

}  // namespace

TfTG::TfTG(std::unique_ptr<puzzle::RandomSource> random)
    : random_(std::move(random)), runBox_([](QMessageBox& box) { box.exec(); }) {
    setObjectName(QStringLiteral("fTG"));
    setWindowTitle(DisplayText(texts::kWindowCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    FormCreate();
}

TfTG::~TfTG() = default;

void TfTG::FormCreate() {
    ui::InstallAccessibility();
    commands_ = new ui::CommandQueue(this);
    repeats_ = new ui::RepeatFilter(this);
    BuildLayout();
    BuildMenu();
    move(layout::kWindowPosition.x, layout::kWindowPosition.y);
    ui::StyleMenuBar(*menuBar());
    resize(layout::kClientWidth, layout::kClientHeight + menuBar()->sizeHint().height());

    if (!random_) {
        random_ = std::make_unique<puzzle::ClockRandom>();
    }
    // The options start at the game's defaults; New's render sets their check marks.
    mPuzzleNew->trigger();
}

template <typename Signal, typename Sender>
void TfTG::Wire(Sender* sender, Signal signal, Handler handler) {
    // Every route passes the command queue; a menu item that opens a box is posted, so that a
    // screen reader's press answers before the box.
    const bool opensBox =
        handler == &TfTG::mHelpCopyrightClick || handler == &TfTG::mHelpAboutClick;
    connect(sender, signal, this, [this, sender, handler, opensBox] {
        // A screen reader may deliver one click as two or three, on a field, a button or a menu
        // item alike; the repeats are dropped here, before they reach the queue.
        if (repeats_->admit(sender)) {
            const auto command = [this, handler] { RunCommand(handler); };
            opensBox ? commands_->post(command) : commands_->run(command);
        }
        // A checkable item toggles itself at once. Until its command has run (it may wait its
        // turn, or be dropped as a repeat or while a box is open) the marks show the options in
        // force.
        RenderOptionMarks();
    });
}

void TfTG::RunCommand(Handler handler) {
    ++commandsArrived_;
    if (closed_) {
        // Whatever still waited behind a box when the window closed has no game to act on.
        return;
    }
    if (boxOpen_) {
        // Dropped; the buttons wait for the box's own command to finish.
        return;
    }
    // The last toggle's announcement stays only until the next command.
    announcer_->withdraw();
    (this->*handler)();
}

void TfTG::BuildLayout() {
    using ui::Place;
    auto* client = new ui::ClientArea(this);
    client->setObjectName(QStringLiteral("fTGClient"));
    client->setPalette(ui::GamePalette());
    client->setAutoFillBackground(true);
    client->setFont(ui::PixelFont(font(), layout::kDefaultFontHeight, false));
    setCentralWidget(client);
    const QFont numberFont = ui::PixelFont(client->font(), layout::kNumberFontHeight, true);

    // The layout tool's own names, StaticText1 here and MenuItem1 in the menu, are fixed parts of
    // the layout like every other component name, though the code never touches them again.
    auto* title = Place<ui::StaticText>(client, "StaticText1", ui::ToQRect(layout::kTitle));
    title->setFont(ui::PixelFont(client->font(), layout::kTitleFontHeight, true));
    title->setCaption(DisplayText(texts::kTitle));

    edRules = Place<ui::Memo>(client, "edRules", ui::ToQRect(layout::kRules));
    edRules->setText(DisplayText(texts::kRules));

    const QString layoutCaption = DisplayText(texts::kFieldLayoutCaption);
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
            Wire(number, &ui::StaticText::clicked, kFieldClicks[r * kMaxSize + c]);
            laGrids[r][c] = number;
        }
    }

    edHelp = Place<ui::Memo>(client, "edHelp", ui::ToQRect(layout::kHelp));

    btDone = Place<ui::PushButton>(client, "btDone", ui::ToQRect(layout::kDone));
    btDone->setText(DisplayText(texts::kDone));
    Wire(btDone, &QPushButton::clicked, &TfTG::btDoneClick);

    btShow = Place<ui::PushButton>(client, "btShow", ui::ToQRect(layout::kShow));
    btShow->setText(DisplayText(texts::kShow));
    btShow->setFocusPolicy(Qt::ClickFocus);
    Wire(btShow, &QPushButton::clicked, &TfTG::btShowClick);
    // The focused Done answers Enter as well as Space, the way a dialog's buttons do.
    btDone->setAutoDefault(true);
    btDone->setFocus();

    announcer_ = new ui::Announcer(client);
    announcer_->setObjectName(QStringLiteral("Announcer"));
}

void TfTG::BuildMenu() {
    QMenuBar* mMenu = menuBar();
    mMenu->setObjectName(QStringLiteral("mMenu"));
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
    // Render sets the check marks from the options; the items are not grouped.
    const auto addCheckItem = [&addItem](QMenu* menu, const char* name, std::string_view caption,
                                         Handler handler) {
        QAction* item = addItem(menu, name, caption, handler);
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
    // A fixed name of the layout, like StaticText1.
    mHelp->addSeparator()->setObjectName(QStringLiteral("MenuItem1"));
    mHelpAbout = addItem(mHelp, "mHelpAbout", texts::kMenuAbout, &TfTG::mHelpAboutClick);
    mMenu->addMenu(mHelp);
}

void TfTG::mPuzzleNewClick() {
    puzzle::New(game_, *random_);
    Render();
    announcer_->announce(ui::NewPuzzleMessage(game_.state));
    // Done is the one tab stop; a check greyed it, and the keyboard may since have gone to the
    // menu bar. The new round gives it back, so that Space and Enter reach Done again.
    btDone->setFocus();
}

void TfTG::mPuzzleExitClick() {
    close();
}

void TfTG::closeEvent(QCloseEvent* event) {
    closed_ = true;
    QMainWindow::closeEvent(event);
}

void TfTG::mOptionsSize4Click() {
    puzzle::ChooseSize(game_, 4);
    Render();
}
void TfTG::mOptionsSize5Click() {
    puzzle::ChooseSize(game_, 5);
    Render();
}
void TfTG::mOptionsSize6Click() {
    puzzle::ChooseSize(game_, 6);
    Render();
}

void TfTG::mOptionsSelectionExcludedClick() {
    puzzle::ChooseMode(game_, puzzle::kExcluded);
    Render();
}
void TfTG::mOptionsSelectionIncludedClick() {
    puzzle::ChooseMode(game_, puzzle::kIncluded);
    Render();
}

// The verdict's box comes first; the buttons change once it has closed.
void TfTG::btDoneClick() {
    const std::optional<bool> solved = puzzle::Done(game_);
    if (solved) {
        Inform(texts::kBoxCaption, *solved ? texts::kSolved : texts::kNotSolved);
    }
    Render();
    if (solved == false) {
        announcer_->announce(ui::ShowOfferedMessage());
    }
}

void TfTG::btShowClick() {
    if (puzzle::Show(game_)) {
        Render();
        announcer_->announce(ui::RevealMessage(game_.state));
    }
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
    QMessageBox& box = ui::InformationBox(*this, DisplayText(caption), DisplayText(text));
    // The keyboard goes back to the window once the box has closed, even where no window
    // manager hands it back. The window takes it at once, before the command goes on, so that
    // the widget that had the focus (Done) has it again before Done's command greys it.
    const bool wasActive = isActiveWindow();
    {
        const QScopedValueRollback open(boxOpen_, true);
        runBox_(box);
    }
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

void TfTG::laGridClick(int row, int column) {
    puzzle::Toggle(game_, row, column);
    Render();
    AnnounceToggle(row, column);
}

void TfTG::Render() {
    const puzzle::PuzzleState& state = game_.state;
    const int n = state.PuzzleSize;
    for (int line = 0; line < 2; ++line) {
        for (int k = 0; k < kMaxSize; ++k) {
            laSums[line][k]->setVisible(k < n);
        }
    }
    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            RenderField(r, c);
        }
    }
    for (int k = 0; k < n; ++k) {
        const QString row = QString::number(state.Sums[puzzle::kRowLines][k]);
        const QString column = QString::number(state.Sums[puzzle::kColumnLines][k]);
        laSums[puzzle::kRowLines][k]->setCaption(row);
        SetAccessibleName(laSums[puzzle::kRowLines][k],
                          DisplayText(texts::kRowSumName).arg(k + 1).arg(row));
        laSums[puzzle::kColumnLines][k]->setCaption(column);
        SetAccessibleName(laSums[puzzle::kColumnLines][k],
                          DisplayText(texts::kColumnSumName).arg(k + 1).arg(column));
    }
    edHelp->setText(DisplayText(texts::HelpText(state.PuzzleSelection)));
    btDone->setEnabled(game_.round == puzzle::Round::Open);
    btShow->setEnabled(game_.round == puzzle::Round::Failed);
    RenderOptionMarks();
}

// A field: shown or hidden, its number and names, then the fill, and the number's checked state
// once the fill is set.
void TfTG::RenderField(int row, int column) {
    const puzzle::PuzzleState& state = game_.state;
    const bool active = puzzle::IsActive(state, row, column);
    ui::FilledRect* square = shGrids[row][column];
    ui::StaticText* number = laGrids[row][column];
    square->setVisible(active);
    number->setVisible(active);
    if (!active) {
        // A hidden field keeps no mark from an earlier, larger puzzle.
        number->setChecked(false);
        return;
    }
    const QString caption = QString::number(std::abs(state.Numbers[row][column]));
    number->setCaption(caption);
    SetAccessibleName(number,
                      DisplayText(texts::kFieldName).arg(row + 1).arg(column + 1).arg(caption));
    SetAccessibleDescription(number, DisplayText(texts::kFieldDescription)
                                         .arg(state.Sums[puzzle::kRowLines][row])
                                         .arg(state.Sums[puzzle::kColumnLines][column]));
    const puzzle::FieldColour colour = state.FieldColours[row][column];
    square->setFill(ui::ToQColor(colour));
    number->setChecked(colour != puzzle::FieldColour::White);
}

void TfTG::RenderOptionMarks() {
    const puzzle::PuzzleState& state = game_.state;
    mOptionsSize4->setChecked(state.SizeOption == 4);
    mOptionsSize5->setChecked(state.SizeOption == 5);
    mOptionsSize6->setChecked(state.SizeOption == 6);
    mOptionsSelectionExcluded->setChecked(state.SelectionOption == puzzle::kExcluded);
    mOptionsSelectionIncluded->setChecked(state.SelectionOption == puzzle::kIncluded);
}

void TfTG::AnnounceToggle(int row, int column) {
    ui::StaticText* number = laGrids[row][column];
    announcer_->announce(
        DisplayText(texts::kToggleAnnouncement)
            .arg(number->accessibleName(),
                 DisplayText(texts::MarkWord(game_.state.FieldColours[row][column]))));
}
