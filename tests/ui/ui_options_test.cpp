// Menu choices of size and mode: check marks move at once, the puzzle changes only on New.
#include <QAction>
#include <QTest>

#include "expected_texts.h"
#include "ui/window/components.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;

namespace {

// The colour a click on the number at (1, 1) paints; the second click takes the mark off again.
QColor ClickColour(const TfTG& window) {
    // The fill is copied between the two clicks, since the second one repaints the square. The
    // pair leaves the field as it was, so the test can probe the colour before New and again after
    // it.
    ClickNumber(window, 1, 1);
    const QColor colour = Square(window, 1, 1)->fill();
    ClickNumber(window, 1, 1);
    return colour;
}

// Red stands for excluded; any other string gives Lime, so a misspelt mode in a row would pass for
// included here.
QColor ModeColour(const QString& mode) {
    return MarkFill(mode == QLatin1String("excluded") ? puzzle::FieldColour::Red
                                                      : puzzle::FieldColour::Lime);
}

}  // namespace

// The rows name only the items to trigger, so their expected values rest on a window that starts
// at 5 x 5, excluded.
class OptionsTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    // `triggered` is replayed in order. `checked` is compared as a list, so its order counts: the
    // size item comes first, then the mode, even where the mode was triggered first.
    void choiceWaitsForNew_data() {
        QTest::addColumn<QStringList>("triggered");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("mode");
        QTest::newRow("4 x 4") << QStringList{"mOptionsSize4"}
                               << QStringList{"mOptionsSize4", "mOptionsSelectionExcluded"} << 4
                               << "excluded";
        QTest::newRow("6 x 6") << QStringList{"mOptionsSize6"}
                               << QStringList{"mOptionsSize6", "mOptionsSelectionExcluded"} << 6
                               << "excluded";
        // A lone checkable action would lose its mark when triggered a second time; here the mark
        // has to stay.
        QTest::newRow("checked 5 x 5 again")
            << QStringList{"mOptionsSize5"}
            << QStringList{"mOptionsSize5", "mOptionsSelectionExcluded"} << 5 << "excluded";
        QTest::newRow("4 x 4 twice")
            << QStringList{"mOptionsSize4", "mOptionsSize4"}
            << QStringList{"mOptionsSize4", "mOptionsSelectionExcluded"} << 4 << "excluded";
        // The last choice wins: 6 x 6 loses its mark, and New deals 4 x 4.
        QTest::newRow("6 x 6, then 4 x 4")
            << QStringList{"mOptionsSize6", "mOptionsSize4"}
            << QStringList{"mOptionsSize4", "mOptionsSelectionExcluded"} << 4 << "excluded";
        QTest::newRow("included") << QStringList{"mOptionsSelectionIncluded"}
                                  << QStringList{"mOptionsSize5", "mOptionsSelectionIncluded"} << 5
                                  << "included";
        QTest::newRow("checked excluded again")
            << QStringList{"mOptionsSelectionExcluded"}
            << QStringList{"mOptionsSize5", "mOptionsSelectionExcluded"} << 5 << "excluded";
        QTest::newRow("included twice")
            << QStringList{"mOptionsSelectionIncluded", "mOptionsSelectionIncluded"}
            << QStringList{"mOptionsSize5", "mOptionsSelectionIncluded"} << 5 << "included";
        QTest::newRow("included, then excluded")
            << QStringList{"mOptionsSelectionIncluded", "mOptionsSelectionExcluded"}
            << QStringList{"mOptionsSize5", "mOptionsSelectionExcluded"} << 5 << "excluded";
        // Mode before size here, size before mode in the next row: a choice in one menu must leave
        // the other's alone.
        QTest::newRow("6 x 6 included")
            << QStringList{"mOptionsSelectionIncluded", "mOptionsSize6"}
            << QStringList{"mOptionsSize6", "mOptionsSelectionIncluded"} << 6 << "included";
        QTest::newRow("4 x 4 included")
            << QStringList{"mOptionsSize4", "mOptionsSelectionIncluded"}
            << QStringList{"mOptionsSize4", "mOptionsSelectionIncluded"} << 4 << "included";
    }

    void choiceWaitsForNew() {
        QFETCH(QStringList, triggered);
        QFETCH(QStringList, checked);
        QFETCH(int, size);
        QFETCH(QString, mode);
        // True asks for the excluded text, the mode at start.
        const QString startHelp = expected::HelpText(true);
        for (const QString& name : triggered) {
            Action(*window_, name)->trigger();
        }
        QCOMPARE(CheckedItems(*window_), checked);

        // Still the puzzle dealt at start.
        QCOMPARE(window_->state().PuzzleSize, 5);
        QCOMPARE(window_->state().PuzzleSelection, std::string(puzzle::kExcluded));
        // An empty string means that the grid matches; otherwise the text says what differs and
        // becomes the failure message.
        QString mismatch = GridShownMismatch(*window_, 5);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(Memo(*window_, "edHelp")->text(), startHelp);
        // Shows which mode is really in play: with included already checked, a click must still
        // paint Red, not Lime, until New.
        QCOMPARE(ClickColour(*window_), ModeColour(QStringLiteral("excluded")));

        // Nothing waits after this line, so the new puzzle has to be in place when trigger()
        // returns.
        Action(*window_, QStringLiteral("mPuzzleNew"))->trigger();
        QCOMPARE(CheckedItems(*window_), checked);
        QCOMPARE(window_->state().PuzzleSize, size);
        QCOMPARE(QString::fromStdString(window_->state().PuzzleSelection), mode);
        mismatch = GridShownMismatch(*window_, size);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(Memo(*window_, "edHelp")->text(),
                 expected::HelpText(mode == QStringLiteral("excluded")));
        QCOMPARE(ClickColour(*window_), ModeColour(mode));
    }

    // A New deals with the size on screen shown in full: captions and sums of all n x n fields.
    void newShowsTheWholePuzzle_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("4 x 4") << 4;
        QTest::newRow("5 x 5") << 5;
        QTest::newRow("6 x 6") << 6;
    }

    void newShowsTheWholePuzzle() {
        QFETCH(int, size);
        DealPuzzle(*window_, size, puzzle::kExcluded);
        const puzzle::PuzzleState& state = window_->state();
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                // Numbers may hold negative values, but a caption shows the magnitude only: -7
                // reads "7".
                QCOMPARE(Number(*window_, r, c)->caption(),
                         QString::number(std::abs(state.Numbers[r][c])));
            }
        }
        // Sums holds two lines of `size` entries each, so a 4 x 4 puzzle has 8 captions to
        // compare.
        for (int line = 0; line < 2; ++line) {
            for (int k = 0; k < size; ++k) {
                QCOMPARE(Sum(*window_, line, k)->caption(), QString::number(state.Sums[line][k]));
            }
        }
    }

    // Marks of a larger puzzle must not come back when a smaller one is dealt and grown again.
    void growingAgainClearsOldMarks() {
        // Both marked fields have column 5, outside the 4 x 4 grid's 0 to 3. A deal that reset
        // only the fields it shows would leave their marks to reappear at 6 x 6.
        DealPuzzle(*window_, 6, puzzle::kExcluded);
        ClickNumber(*window_, 5, 5);
        ClickNumber(*window_, 0, 5);
        DealPuzzle(*window_, 4, puzzle::kExcluded);
        DealPuzzle(*window_, 6, puzzle::kExcluded);
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                QCOMPARE(Square(*window_, r, c)->fill(), QColor(Qt::white));
            }
        }
    }
};

// Widgets need a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(OptionsTest)
#include "ui_options_test.moc"
