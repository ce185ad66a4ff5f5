// The game window: layout, menu, showing the puzzle state and the commands.
#include "ui/tg.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "puzzle/generator.h"
#include "puzzle/marks.h"
#include "ui/accessibility.h"
#include "ui/colours.h"
#include "ui/components.h"
#include "ui/texts.h"

using puzzle::kMaxSize;
using ui::DisplayText;

namespace {

// The window's client area below the menu bar, and where the window opens.
constexpr QSize kClientSize{862, 635};
constexpr QPoint kWindowPosition{292, 25};

constexpr int kDefaultFontHeight = 17;
constexpr int kTitleFontHeight = 20;
constexpr int kNumberFontHeight = 25;

// The grid: 60-pixel squares from (56, 272); each number label covers a square's middle 40 pixels.
constexpr int kGridLeft = 56;
constexpr int kGridTop = 272;
constexpr int kCell = 60;
constexpr int kLabelInset = 10;
constexpr int kLabelHeight = 40;
constexpr int kColumnSumTop = 224;
constexpr int kRowSumLeft = 6;
constexpr int kRowSumWidth = 40;

constexpr QRect SquareRect(int row, int column) {
    return {kGridLeft + kCell * column, kGridTop + kCell * row, kCell, kCell};
}

constexpr QRect NumberRect(int row, int column) {
    return {kGridLeft + kCell * column, kGridTop + kLabelInset + kCell * row, kCell, kLabelHeight};
}

constexpr QRect SumRect(int line, int k) {
    return line == puzzle::kRowLines
               ? QRect{kRowSumLeft, kGridTop + kLabelInset + kCell * k, kRowSumWidth, kLabelHeight}
               : QRect{kGridLeft + kCell * k, kColumnSumTop, kCell, kLabelHeight};
}

// Component names carry the row and column, or the line kind and index, as two digits.
QByteArray IndexedName(const char* prefix, int first, int second) {
    return QByteArray(prefix) + char('0' + first) + char('0' + second);
}

QString MarkWord(puzzle::FieldColour colour) {
    switch (colour) {
        case puzzle::FieldColour::Red:
            return DisplayText(puzzle::kExcluded);
        case puzzle::FieldColour::Lime:
            return DisplayText(puzzle::kIncluded);
        case puzzle::FieldColour::White:
            break;
    }
    return DisplayText(texts::kUnmarked);
}

using FieldClick = void (TfTG::*)();
constexpr std::array<std::array<FieldClick, kMaxSize>, kMaxSize> kFieldClicks{{
    {&TfTG::laGrid00Click, &TfTG::laGrid01Click, &TfTG::laGrid02Click, &TfTG::laGrid03Click,
     &TfTG::laGrid04Click, &TfTG::laGrid05Click},
    {&TfTG::laGrid10Click, &TfTG::laGrid11Click, &TfTG::laGrid12Click, &TfTG::laGrid13Click,
     &TfTG::laGrid14Click, &TfTG::laGrid15Click},
    {&TfTG::laGrid20Click, &TfTG::laGrid21Click, &TfTG::laGrid22Click, &TfTG::laGrid23Click,
     &TfTG::laGrid24Click, &TfTG::laGrid25Click},
    {&TfTG::laGrid30Click, &TfTG::laGrid31Click, &TfTG::laGrid32Click, &TfTG::laGrid33Click,
     &TfTG::laGrid34Click, &TfTG::laGrid35Click},
    {&TfTG::laGrid40Click, &TfTG::laGrid41Click, &TfTG::laGrid42Click, &TfTG::laGrid43Click,
     &TfTG::laGrid44Click, &TfTG::laGrid45Click},
    {&TfTG::laGrid50Click, &TfTG::laGrid51Click, &TfTG::laGrid52Click, &TfTG::laGrid53Click,
     &TfTG::laGrid54Click, &TfTG::laGrid55Click},
}};

}  // namespace

TfTG::TfTG(std::unique_ptr<puzzle::RandomSource> random) : random_(std::move(random)) {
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
    BuildLayout();
    BuildMenu();
    move(kWindowPosition);
    resize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());

    if (!random_) {
        random_ = std::make_unique<puzzle::ClockRandom>();
    }
    puzzle::SetSizeOption(state_, puzzle::kDefaultSize);
    puzzle::SetSelectionOption(state_, puzzle::kExcluded);
    mPuzzleNew->trigger();
}

void TfTG::BuildLayout() {
    using ui::Place;
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("fTGClient"));
    client->setPalette(ui::GamePalette());
    client->setAutoFillBackground(true);
    client->setFont(ui::PixelFont(font(), kDefaultFontHeight, false));
    setCentralWidget(client);
    const QFont numberFont = ui::PixelFont(client->font(), kNumberFontHeight, true);

    auto* title = Place<ui::StaticText>(client, "StaticText1", {249, 10, 406, 30});
    title->setFont(ui::PixelFont(client->font(), kTitleFontHeight, true));
    title->setCaption(DisplayText(texts::kTitle));

    edRules = Place<ui::Memo>(client, "edRules", {6, 51, 850, 153});
    edRules->setText(DisplayText(texts::kRules));

    const QString layoutCaption = DisplayText(texts::kFieldLayoutCaption);
    for (int line = 0; line < 2; ++line) {
        for (int k = 0; k < kMaxSize; ++k) {
            auto* sum =
                Place<ui::StaticText>(client, IndexedName("laSum", line, k), SumRect(line, k));
            sum->setFont(numberFont);
            sum->setTextColour(ui::kSumBlue);
            sum->setCaption(layoutCaption);
            laSums[line][k] = sum;
        }
    }
    // Squares first, so that the number labels are drawn above them.
    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            shGrids[r][c] =
                Place<ui::FilledRect>(client, IndexedName("shGrid", r, c), SquareRect(r, c));
        }
    }
    for (int r = 0; r < kMaxSize; ++r) {
        for (int c = 0; c < kMaxSize; ++c) {
            auto* number =
                Place<ui::StaticText>(client, IndexedName("laGrid", r, c), NumberRect(r, c));
            number->setFont(numberFont);
            number->setTextColour(ui::kNumberBlack);
            number->setCaption(layoutCaption);
            number->setPressable(true);
            connect(number, &ui::StaticText::clicked, this, kFieldClicks[r][c]);
            laGrids[r][c] = number;
        }
    }

    edHelp = Place<ui::Memo>(client, "edHelp", {440, 272, 416, 245});

    btDone = Place<QPushButton>(client, "btDone", {762, 560, 94, 31});
    btDone->setText(DisplayText(texts::kDone));
    connect(btDone, &QPushButton::clicked, this, &TfTG::btDoneClick);

    btShow = Place<QPushButton>(client, "btShow", {762, 601, 94, 31});
    btShow->setText(DisplayText(texts::kShow));
    btShow->setFocusPolicy(Qt::ClickFocus);
    connect(btShow, &QPushButton::clicked, this, &TfTG::btShowClick);
    btDone->setFocus();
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
                                void (TfTG::*handler)()) {
        QAction* item = menu->addAction(DisplayText(caption));
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, handler);
        return item;
    };
    const auto addCheckItem = [&addItem](QMenu* menu, const char* name, std::string_view caption,
                                         void (TfTG::*handler)(), bool checked) {
        QAction* item = addItem(menu, name, caption, handler);
        item->setCheckable(true);
        item->setChecked(checked);
        return item;
    };

    QMenu* mPuzzle = addMenu(mMenu, "mPuzzle", texts::kMenuPuzzle);
    mPuzzleNew = addItem(mPuzzle, "mPuzzleNew", texts::kMenuNew, &TfTG::mPuzzleNewClick);
    mPuzzleExit = addItem(mPuzzle, "mPuzzleExit", texts::kMenuExit, &TfTG::mPuzzleExitClick);
    mMenu->addMenu(mPuzzle);

    QMenu* mOptions = addMenu(mMenu, "mOptions", texts::kMenuOptions);
    QMenu* mOptionsSize = addMenu(mOptions, "mOptionsSize", texts::kMenuSize);
    mOptionsSize4 = addCheckItem(mOptionsSize, "mOptionsSize4", texts::kMenuSize4,
                                 &TfTG::mOptionsSize4Click, false);
    mOptionsSize5 = addCheckItem(mOptionsSize, "mOptionsSize5", texts::kMenuSize5,
                                 &TfTG::mOptionsSize5Click, true);
    mOptionsSize6 = addCheckItem(mOptionsSize, "mOptionsSize6", texts::kMenuSize6,
                                 &TfTG::mOptionsSize6Click, false);
    mOptions->addMenu(mOptionsSize);
    QMenu* mOptionsSelection = addMenu(mOptions, "mOptionsSelection", texts::kMenuSelection);
    mOptionsSelectionExcluded =
        addCheckItem(mOptionsSelection, "mOptionsSelectionExcluded", texts::kMenuExcluded,
                     &TfTG::mOptionsSelectionExcludedClick, true);
    mOptionsSelectionIncluded =
        addCheckItem(mOptionsSelection, "mOptionsSelectionIncluded", texts::kMenuIncluded,
                     &TfTG::mOptionsSelectionIncludedClick, false);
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

void TfTG::mPuzzleNewClick() {
    puzzle::NewPuzzle(state_, *random_);
    edHelp->setText(DisplayText(texts::HelpText(state_.PuzzleSelection)));
    ShowPuzzle();
    btDone->setEnabled(true);
    btShow->setEnabled(false);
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

void TfTG::SelectMode(bool excluded) {
    mOptionsSelectionExcluded->setChecked(excluded);
    mOptionsSelectionIncluded->setChecked(!excluded);
    puzzle::SetSelectionOption(state_, excluded ? puzzle::kExcluded : puzzle::kIncluded);
}

void TfTG::btDoneClick() {
    const bool solved = puzzle::CheckSolution(state_);
    Inform(texts::kBoxCaption, solved ? texts::kSolved : texts::kNotSolved);
    if (!solved) {
        btShow->setEnabled(true);
    }
    btDone->setEnabled(false);
}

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
    QMessageBox::information(this, DisplayText(caption), DisplayText(text));
}

void TfTG::laGridClick(int row, int column) {
    puzzle::ToggleField(state_, row, column);
    ShowField(row, column);
}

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
            if (active) {
                laGrids[r][c]->setCaption(QString::number(std::abs(state_.Numbers[r][c])));
                ShowField(r, c);
            }
        }
    }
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

void TfTG::ShowField(int row, int column) {
    const puzzle::FieldColour colour = state_.FieldColours[row][column];
    shGrids[row][column]->setFill(ui::ToQColor(colour));
    laGrids[row][column]->setAccessibleName(DisplayText(texts::kFieldName)
                                                .arg(row + 1)
                                                .arg(column + 1)
                                                .arg(laGrids[row][column]->caption())
                                                .arg(MarkWord(colour)));
}

void TfTG::ShowSquares() {
    for (int r = 0; r < state_.PuzzleSize; ++r) {
        for (int c = 0; c < state_.PuzzleSize; ++c) {
            ShowField(r, c);
        }
    }
}
