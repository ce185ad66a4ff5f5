// The game window: layout, menu, showing the puzzle state and the commands.
#include "ui/window/tg.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QWindow>

#include <chrono>

#include <optional>
#include <string>
#include <utility>

#include "ui/window/accessibility.h"
#include "ui/window/announcements.h"
#include "ui/window/colours.h"
#include "ui/window/components.h"
#include "ui/window/layout.h"
#include "ui/window/menu_bar_style.h"
#include "ui/window/message_box.h"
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
constexpr std::array<Handler, std::size_t{kMaxSize} * kMaxSize> kFieldClicks{
    TG_FIELDS(TG_FIELD_CLICK_ENTRY)};
#undef TG_FIELD_CLICK_ENTRY

}  // namespace

TfTG::TfTG(std::unique_ptr<puzzle::RandomSource> random)
    : random_(std::move(random)),
      runBox_([](QMessageBox& box) { box.exec(); }),
      clock_([] { return std::chrono::steady_clock::now(); }) {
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
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    connect(&deadline_, &QTimer::timeout, this, [this] { Step(ui::input::Deadline{}); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [this] { Step(ui::input::KeyboardMoved{}); });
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

void TfTG::Hand(const ui::Command& command, Caller caller, ui::EventStamp stamp) {
    Step(ui::input::Press{command, caller}, stamp);
}

void TfTG::Step(const ui::Event& event, ui::EventStamp stamp) {
    const ui::Input input{
        event,
        {clock_(), stamp},
        {isVisible(), isActiveWindow(), QGuiApplication::focusWindow() == windowHandle()}};
    if (watchInputs_) {
        watchInputs_(input);
    }
    for (const ui::Effect& effect : interaction_.step(input, game_, *random_)) {
        CarryOut(effect);
    }
}

void TfTG::CarryOut(const ui::Effect& effect) {
    namespace e = ui::effect;
    std::visit(
        [this](const auto& each) {
            using E = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<E, e::Render>) {
                Render();
            } else if constexpr (std::is_same_v<E, e::RenderShow>) {
                RenderShow();
            } else if constexpr (std::is_same_v<E, e::Withdraw>) {
                announcer_->withdraw(each.replaced ? ui::Announcer::Next::Replaces
                                                   : ui::Announcer::Next::Clears);
            } else if constexpr (std::is_same_v<E, e::Speak>) {
                announcer_->speak(ui::MessageText(each.message));
            } else if constexpr (std::is_same_v<E, e::FocusDone>) {
                btDone->setFocus();
            } else if constexpr (std::is_same_v<E, e::OpenBox>) {
                OpenBox(each.box);
            } else if constexpr (std::is_same_v<E, e::TakeKeyboard>) {
                // Even where no window manager hands it back. The rest of the box's command waits
                // until the keyboard is here, so that the widget that had the focus (Done) has it
                // again before Done's command greys it.
                activateWindow();
            } else if constexpr (std::is_same_v<E, e::OpenWebsite>) {
                QDesktopServices::openUrl(QUrl(DisplayText(texts::kPuzzleWebsiteUrl)));
            } else if constexpr (std::is_same_v<E, e::Close>) {
                // From inside the close event Qt closes nothing twice; the event is accepted.
                close();
            } else if constexpr (std::is_same_v<E, e::Post>) {
                QMetaObject::invokeMethod(
                    this, [this] { Step(ui::input::Turn{}); }, Qt::QueuedConnection);
            } else {
                Arm(each);
            }
        },
        effect);
}

void TfTG::Arm(const ui::effect::ArmTimer& arm) {
    if (!arm.at) {
        deadline_.stop();
        return;
    }
    deadline_.start(std::max(std::chrono::ceil<std::chrono::milliseconds>(arm.in),
                             std::chrono::milliseconds(0)));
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
            connect(number, &ui::StaticText::clicked, this, kFieldClicks[r * kMaxSize + c]);
            laGrids[r][c] = number;
        }
    }

    edHelp = Place<ui::Memo>(client, "edHelp", ui::ToQRect(layout::kHelp));

    // A click or a key on a button may wait for its command; an assistive press must not.
    const auto addButton = [this, client](const char* name, layout::Rect place,
                                          std::string_view caption, Handler click,
                                          const ui::Command& command) {
        auto* button = Place<ui::PushButton>(client, name, ui::ToQRect(place));
        button->setText(DisplayText(caption));
        connect(button, &QPushButton::clicked, this, click);
        connect(button, &ui::PushButton::pressedAssistively, this,
                [this, command] { Hand(command, Caller::MustNotWait); });
        return button;
    };
    btDone =
        addButton("btDone", layout::kDone, texts::kDone, &TfTG::btDoneClick, ui::command::Done{});
    btShow =
        addButton("btShow", layout::kShow, texts::kShow, &TfTG::btShowClick, ui::command::Show{});
    btShow->setFocusPolicy(Qt::ClickFocus);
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
        connect(item, &QAction::triggered, this, [this, handler] {
            (this->*handler)();
            // A checkable item toggles itself at once. Until its command has run (it may wait its
            // turn, or be dropped) the marks show the options in force.
            RenderOptionMarks();
        });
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

// A menu item may be a screen reader's press, which must be answered at once.
void TfTG::mPuzzleNewClick() {
    Hand(ui::command::New{}, Caller::MustNotWait);
}
void TfTG::mPuzzleExitClick() {
    Hand(ui::command::Exit{}, Caller::MustNotWait);
}
void TfTG::mOptionsSize4Click() {
    Hand(ui::command::ChooseSize{4}, Caller::MustNotWait);
}
void TfTG::mOptionsSize5Click() {
    Hand(ui::command::ChooseSize{5}, Caller::MustNotWait);
}
void TfTG::mOptionsSize6Click() {
    Hand(ui::command::ChooseSize{6}, Caller::MustNotWait);
}
void TfTG::mOptionsSelectionExcludedClick() {
    Hand(ui::command::ChooseMode{puzzle::kExcluded}, Caller::MustNotWait);
}
void TfTG::mOptionsSelectionIncludedClick() {
    Hand(ui::command::ChooseMode{puzzle::kIncluded}, Caller::MustNotWait);
}
void TfTG::mHelpCopyrightClick() {
    Hand(ui::command::Copyright{}, Caller::MustNotWait);
}
void TfTG::mHelpWebsiteClick() {
    Hand(ui::command::Website{}, Caller::MustNotWait);
}
void TfTG::mHelpAboutClick() {
    Hand(ui::command::About{}, Caller::MustNotWait);
}

// A click or a key on a button waits until its command has run, Done's box included.
void TfTG::btDoneClick() {
    Hand(ui::command::Done{}, Caller::MayWait, btDone->stamp());
}
void TfTG::btShowClick() {
    Hand(ui::command::Show{}, Caller::MayWait, btShow->stamp());
}

// The close box is Exit by another route, which the window's rules put in its turn; the event is
// accepted once they have closed the window.
void TfTG::closeEvent(QCloseEvent* event) {
    Step(ui::input::CloseRequested{});
    if (interaction_.lifecycle() == ui::Lifecycle::Closed) {
        QMainWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}

// The box runs until it is closed, and its closing goes back to the rules.
void TfTG::OpenBox(ui::Box box) {
    const auto show = [this](std::string_view caption, std::string_view text) {
        runBox_(ui::InformationBox(*this, DisplayText(caption), DisplayText(text)));
    };
    switch (box) {
        case ui::Box::Solved:
        case ui::Box::NotSolved:
            show(texts::kBoxCaption, box == ui::Box::Solved ? texts::kSolved : texts::kNotSolved);
            break;
        case ui::Box::Licence:
            show(texts::kLicenceCaption, texts::LicenceText());
            break;
        case ui::Box::About:
            show(texts::kAboutCaption, texts::AboutText(TALLYGRID_VERSION));
            break;
    }
    Step(ui::input::BoxClosed{});
}

namespace {

// How a field looks: hidden, or shown with its number, its description's sums and its mark.
struct FieldLook {
    bool shown = false;
    int32_t number = 0;
    int32_t rowSum = 0;
    int32_t columnSum = 0;
    puzzle::FieldColour mark = puzzle::FieldColour::White;
    bool operator==(const FieldLook&) const = default;
};

FieldLook LookOf(const puzzle::PuzzleState& state, int row, int column) {
    if (!puzzle::IsActive(state, row, column)) {
        return {};
    }
    return {true, std::abs(state.Numbers[row][column]), state.Sums[puzzle::kRowLines][row],
            state.Sums[puzzle::kColumnLines][column], state.FieldColours[row][column]};
}

// Whether `now` differs from what was drawn; if so, it is what is drawn from here on.
template <typename T>
bool Changes(std::optional<T>& drawn, const T& now) {
    if (drawn == now) {
        return false;
    }
    drawn = now;
    return true;
}

}  // namespace

// What the last render drew, and the fixed texts it fills in. An empty entry was never drawn, so
// the first render sets everything.
struct TfTG::Drawn {
    std::optional<int> size;
    std::array<std::array<std::optional<FieldLook>, kMaxSize>, kMaxSize> fields;
    std::array<std::array<std::optional<int32_t>, kMaxSize>, 2> sums;
    std::optional<std::string> helpMode;

    // The names with the field's or the sum's place filled in, waiting for the number.
    const std::array<std::array<QString, kMaxSize>, kMaxSize> fieldNames = [] {
        std::array<std::array<QString, kMaxSize>, kMaxSize> names;
        for (int r = 0; r < kMaxSize; ++r) {
            for (int c = 0; c < kMaxSize; ++c) {
                names[r][c] = ui::FieldNamePattern(r, c);
            }
        }
        return names;
    }();
    const std::array<std::array<QString, kMaxSize>, 2> sumNames = [] {
        const std::array<QString, 2> name{DisplayText(texts::kRowSumName),
                                          DisplayText(texts::kColumnSumName)};
        std::array<std::array<QString, kMaxSize>, 2> names;
        for (const int line : {puzzle::kRowLines, puzzle::kColumnLines}) {
            for (int k = 0; k < kMaxSize; ++k) {
                names[line][k] = name[line].arg(k + 1);
            }
        }
        return names;
    }();
    const QString fieldDescription = DisplayText(texts::kFieldDescription);
    const QString helpExcluded = DisplayText(texts::HelpText(puzzle::kExcluded));
    const QString helpIncluded = DisplayText(texts::HelpText(puzzle::kIncluded));
};

// The components in a fixed order, each set only where it differs from the last render, so that
// assistive technology hears of the changes in the same order whatever changed.
void TfTG::Render() {
    if (!drawn_) {
        drawn_ = std::make_unique<Drawn>();
    }
    const puzzle::PuzzleState& state = game_.state;
    const int n = state.PuzzleSize;
    if (Changes(drawn_->size, n)) {
        for (int line = 0; line < 2; ++line) {
            for (int k = 0; k < kMaxSize; ++k) {
                laSums[line][k]->setVisible(k < n);
            }
        }
    }
    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            if (drawn_->fields[r][c] != LookOf(state, r, c)) {
                RenderField(r, c);
            }
        }
    }
    for (int k = 0; k < n; ++k) {
        for (const int line : {puzzle::kRowLines, puzzle::kColumnLines}) {
            if (Changes(drawn_->sums[line][k], state.Sums[line][k])) {
                RenderSum(line, k);
            }
        }
    }
    if (Changes(drawn_->helpMode, state.PuzzleSelection)) {
        edHelp->setText(state.PuzzleSelection == puzzle::kExcluded ? drawn_->helpExcluded
                                                                   : drawn_->helpIncluded);
    }
    btDone->setEnabled(game_.round == puzzle::Round::Open);
    RenderShow();
    RenderOptionMarks();
}

void TfTG::RenderShow() {
    btShow->setEnabled(game_.round == puzzle::Round::Failed);
}

// A field that looks other than drawn: shown or hidden, its number and names, then the fill, and
// the number's checked state once the fill is set.
void TfTG::RenderField(int row, int column) {
    const FieldLook now = LookOf(game_.state, row, column);
    std::optional<FieldLook>& drawn = drawn_->fields[row][column];
    ui::FilledRect* square = shGrids[row][column];
    ui::StaticText* number = laGrids[row][column];
    if (!now.shown) {
        square->setVisible(false);
        number->setVisible(false);
        // A hidden field keeps no mark from an earlier, larger puzzle.
        number->setChecked(false);
        drawn = now;
        return;
    }
    // A field never drawn, or hidden since, is drawn whole.
    const bool whole = !drawn || !drawn->shown;
    if (whole) {
        square->setVisible(true);
        number->setVisible(true);
    }
    if (whole || drawn->number != now.number) {
        const QString caption = QString::number(now.number);
        number->setCaption(caption);
        SetAccessibleName(number, drawn_->fieldNames[row][column].arg(caption));
    }
    if (whole || drawn->rowSum != now.rowSum || drawn->columnSum != now.columnSum) {
        SetAccessibleDescription(number,
                                 drawn_->fieldDescription.arg(now.rowSum).arg(now.columnSum));
    }
    if (whole || drawn->mark != now.mark) {
        square->setFill(ui::ToQColor(now.mark));
        number->setChecked(now.mark != puzzle::FieldColour::White);
    }
    drawn = now;
}

// A shown sum's number and name.
void TfTG::RenderSum(int line, int k) {
    const QString caption = QString::number(game_.state.Sums[line][k]);
    laSums[line][k]->setCaption(caption);
    SetAccessibleName(laSums[line][k], drawn_->sumNames[line][k].arg(caption));
}

void TfTG::RenderOptionMarks() {
    const puzzle::PuzzleState& state = game_.state;
    mOptionsSize4->setChecked(state.SizeOption == 4);
    mOptionsSize5->setChecked(state.SizeOption == 5);
    mOptionsSize6->setChecked(state.SizeOption == 6);
    mOptionsSelectionExcluded->setChecked(state.SelectionOption == puzzle::kExcluded);
    mOptionsSelectionIncluded->setChecked(state.SelectionOption == puzzle::kIncluded);
}
