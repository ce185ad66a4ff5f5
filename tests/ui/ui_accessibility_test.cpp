// What assistive technology sees: field and sum names, and the fields' press action.
#include <QAccessible>
#include <QPushButton>
#include <QTest>

#include "box_recorder.h"
#include "ui/components.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;
using puzzle::FieldColour;

namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible == nullptr) {
        qFatal("%s has no accessible interface", qPrintable(widget->objectName()));
    }
    return accessible;
}

QString Name(QWidget* widget) {
    return Accessible(widget)->text(QAccessible::Name);
}

QString FieldName(const TfTG& window, int r, int c, const char* mark) {
    return QStringLiteral("Row %1, column %2: %3, %4")
        .arg(r + 1)
        .arg(c + 1)
        .arg(std::abs(window.state().Numbers[r][c]))
        .arg(QLatin1String(mark));
}

void Press(QWidget* widget) {
    Accessible(widget)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The first field where two windows differ in mark, fill or accessible name.
QString FieldsMismatch(const TfTG& one, const TfTG& other) {
    for (int r = 0; r < puzzle::kMaxSize; ++r) {
        for (int c = 0; c < puzzle::kMaxSize; ++c) {
            if (one.state().FieldColours[r][c] != other.state().FieldColours[r][c] ||
                Square(one, r, c)->fill() != Square(other, r, c)->fill() ||
                Name(Number(one, r, c)) != Name(Number(other, r, c))) {
                return QStringLiteral("field (%1, %2): %3 / %4")
                    .arg(r)
                    .arg(c)
                    .arg(Name(Number(one, r, c)), Name(Number(other, r, c)));
            }
        }
    }
    return {};
}

}  // namespace

class AccessibilityTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    void fieldNameFollowsMark_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("markWord");
        QTest::newRow("excluded, first field") << "excluded" << 0 << 0 << "excluded";
        QTest::newRow("excluded, row 3 column 4") << "excluded" << 2 << 3 << "excluded";
        QTest::newRow("included, last field") << "included" << 4 << 4 << "included";
        QTest::newRow("included, row 5 column 1") << "included" << 4 << 0 << "included";
    }

    void fieldNameFollowsMark() {
        QFETCH(QString, mode);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, markWord);
        DealPuzzle(*window_, 5, mode.toStdString());
        ui::StaticText* number = Number(*window_, row, column);
        QCOMPARE(Accessible(number)->role(), QAccessible::Button);
        QCOMPARE(Name(number), FieldName(*window_, row, column, "unmarked"));
        ClickNumber(*window_, row, column);
        QCOMPARE(Name(number), FieldName(*window_, row, column, qPrintable(markWord)));
        ClickNumber(*window_, row, column);
        QCOMPARE(Name(number), FieldName(*window_, row, column, "unmarked"));
    }

    void sumNames_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("kind");
        for (const int size : {4, 5, 6}) {
            for (int k = 0; k < size; ++k) {
                QTest::addRow("%dx%d row %d", size, size, k + 1) << size << 0 << k << "Row";
                QTest::addRow("%dx%d column %d", size, size, k + 1) << size << 1 << k << "Column";
            }
        }
    }

    void sumNames() {
        QFETCH(int, size);
        QFETCH(int, line);
        QFETCH(int, k);
        QFETCH(QString, kind);
        DealPuzzle(*window_, size, puzzle::kExcluded);
        ui::StaticText* sum = Sum(*window_, line, k);
        QCOMPARE(Name(sum), QStringLiteral("%1 %2 sum: %3")
                                .arg(kind)
                                .arg(k + 1)
                                .arg(window_->state().Sums[line][k]));
        QCOMPARE(Accessible(sum)->role(), QAccessible::StaticText);
        const QAccessibleActionInterface* actions = Accessible(sum)->actionInterface();
        QVERIFY(actions == nullptr || actions->actionNames().isEmpty());
    }

    // Pressing through the accessible interface and clicking with the mouse leave two windows
    // dealt from the same seed in the same state.
    void pressActsLikeClick_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("excluded, first field") << "excluded" << 0 << 0;
        QTest::newRow("excluded, inner field") << "excluded" << 3 << 1;
        QTest::newRow("included, last field") << "included" << 4 << 4;
    }

    void pressActsLikeClick() {
        QFETCH(QString, mode);
        QFETCH(int, row);
        QFETCH(int, column);
        std::unique_ptr<TfTG> pressed = OpenWindow();
        DealPuzzle(*window_, 5, mode.toStdString());
        DealPuzzle(*pressed, 5, mode.toStdString());
        QVERIFY(window_->state().Numbers == pressed->state().Numbers);

        const QAccessibleActionInterface* actions =
            Accessible(Number(*pressed, row, column))->actionInterface();
        QVERIFY(actions != nullptr);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

        for (int round = 0; round < 2; ++round) {
            ClickNumber(*window_, row, column);
            Press(Number(*pressed, row, column));
            const QString mismatch = FieldsMismatch(*window_, *pressed);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
            QCOMPARE(pressed->state().FieldColours[row][column] == FieldColour::White, round == 1);
        }
    }

    void namesFollowShow() {
        const auto solution = SolutionMarks(window_->state());
        ClickNumber(*window_, 0, 0);
        ClickNumber(*window_, 0, 1);
        QPushButton* done = Button(*window_, "btDone");
        const Answered answered = AnswerBoxes([done] { QTest::mouseClick(done, Qt::LeftButton); });
        QCOMPARE(answered.boxes.size(), 1);
        QTest::mouseClick(Button(*window_, "btShow"), Qt::LeftButton);
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                const char* mark = solution[r][c] == FieldColour::Red ? "excluded" : "unmarked";
                QCOMPARE(Name(Number(*window_, r, c)), FieldName(*window_, r, c, mark));
            }
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "ui_accessibility_test.moc"
