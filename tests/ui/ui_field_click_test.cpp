// A click on a number marks or clears only its field, in the puzzle's mode; clicks beside it don't.
#include <QTest>

#include "ui/window/components.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;
using puzzle::FieldColour;

// Clicks numbers and squares in the window, then compares the marks of the whole grid with an
// expected grid built by Marks, so a stray mark on another field fails as surely as a missing one.
// MarksMismatch gives its result as text, and an empty text counts as agreement. The declaration
// lets the colour be a column of test data. Only clickTogglesOnlyItsField deals its own puzzle;
// the other tests use the window as the fixture leaves it.
Q_DECLARE_METATYPE(puzzle::FieldColour)

namespace {

// The puzzle on screen with no mark but, if given, one at (row, column).
puzzle::Grid<FieldColour> Marks(int row = -1, int column = -1,
                                FieldColour mark = FieldColour::White) {
    puzzle::Grid<FieldColour> marks{};
    // Only the row decides whether a mark is set, so a caller that gives a row must give a valid
    // column too.
    if (row >= 0) {
        marks[row][column] = mark;
    }
    return marks;
}

}  // namespace

class FieldClickTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    // The last field is at size - 1: (3, 3) in a 4 x 4 puzzle, (5, 5) in a 6 x 6 one.
    void clickTogglesOnlyItsField_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<FieldColour>("mark");
        QTest::newRow("excluded, top left") << 5 << "excluded" << 0 << 0 << FieldColour::Red;
        QTest::newRow("excluded, inner") << 5 << "excluded" << 2 << 3 << FieldColour::Red;
        QTest::newRow("excluded, bottom right") << 5 << "excluded" << 4 << 4 << FieldColour::Red;
        QTest::newRow("included, top left") << 5 << "included" << 0 << 0 << FieldColour::Lime;
        QTest::newRow("included, bottom row") << 5 << "included" << 4 << 1 << FieldColour::Lime;
        QTest::newRow("4 x 4 included, corner") << 4 << "included" << 3 << 3 << FieldColour::Lime;
        QTest::newRow("6 x 6 excluded, corner") << 6 << "excluded" << 5 << 5 << FieldColour::Red;
        // Row and column differ here, so swapping them would mark (5, 2) and fail.
        QTest::newRow("6 x 6 included, last column")
            << 6 << "included" << 2 << 5 << FieldColour::Lime;
    }

    void clickTogglesOnlyItsField() {
        QFETCH(int, size);
        QFETCH(QString, mode);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(FieldColour, mark);
        // The deal comes first because the row's coordinates and colour hold only for this size
        // and mode.
        DealPuzzle(*window_, size, mode.toStdString());

        ClickNumber(*window_, row, column);
        QString mismatch = MarksMismatch(*window_, Marks(row, column, mark));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // The same click again must leave no mark at all.
        ClickNumber(*window_, row, column);
        mismatch = MarksMismatch(*window_, Marks());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Points given inside the square at (row, column); the number's label covers its rows 10..49.
    void clickOnSquare_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QPoint>("inSquare");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("top edge") << 0 << 0 << QPoint(30, 0) << false;
        QTest::newRow("above the number") << 1 << 2 << QPoint(30, 5) << false;
        QTest::newRow("just above the number") << 3 << 4 << QPoint(30, 9) << false;
        QTest::newRow("top left band") << 4 << 0 << QPoint(3, 4) << false;
        QTest::newRow("just below the number") << 2 << 2 << QPoint(30, 50) << false;
        QTest::newRow("below the number") << 4 << 4 << QPoint(30, 55) << false;
        QTest::newRow("bottom edge") << 0 << 3 << QPoint(57, 59) << false;
        // With the rows at 9 and 50 above, 10 and 49 pin both ends of the label to the pixel.
        QTest::newRow("number's first line") << 2 << 1 << QPoint(30, 10) << true;
        QTest::newRow("number's last line") << 1 << 3 << QPoint(30, 49) << true;
        QTest::newRow("number's left end") << 3 << 0 << QPoint(0, 30) << true;
        QTest::newRow("number's right end") << 0 << 4 << QPoint(59, 30) << true;
    }

    // Deals nothing, so the window must start with no marks, at least five rows and columns, and
    // the mode that marks red.
    void clickOnSquare() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QPoint, inSquare);
        QFETCH(bool, toggles);
        // The offset counts from the square's top left corner. For square (3, 4) at (296, 452),
        // the point (30, 9) becomes (326, 461), one pixel above the number.
        ClickClientAt(*window_, Square(*window_, row, column)->geometry().topLeft() + inSquare);
        const QString mismatch = toggles
                                     ? MarksMismatch(*window_, Marks(row, column, FieldColour::Red))
                                     : MarksMismatch(*window_, Marks());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A press that is dragged off the number before release is no click.
    void pressDraggedOffDoesNotToggle() {
        const QWidget* number = Number(*window_, 1, 1);
        const QPoint centre = number->mapTo(window_.get(), number->rect().center());
        const QPoint outside = centre + QPoint(0, 25);
        // Sent to the window rather than the label, so Qt picks the receiver as for a real mouse,
        // and the widget pressed on also gets the release.
        QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, centre);
        QTest::mouseMove(window_->windowHandle(), outside);
        QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, outside);
        const QString mismatch = MarksMismatch(*window_, Marks());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void rightClickDoesNotToggle() {
        ui::StaticText* number = Number(*window_, 2, 2);
        // Goes straight to the label in its own coordinates, so no mapping to the window is
        // needed.
        QTest::mouseClick(number, Qt::RightButton, {}, number->rect().center());
        const QString mismatch = MarksMismatch(*window_, Marks());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

QTEST_MAIN(FieldClickTest)
#include "ui_field_click_test.moc"
