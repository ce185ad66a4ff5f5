// While one of the game's message boxes is open the window takes no command, by whatever route it
// comes; a check mark that an item toggled by itself comes back.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "ui/components.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;

namespace {

QStringList CheckedItems(const TfTG& window) {
    QStringList checked;
    for (const QAction* item : window.findChildren<QAction*>()) {
        if (item->isChecked()) {
            checked.append(item->objectName());
        }
    }
    return checked;
}

// The command a row names: a menu item by its name, or a click on a number or a button.
void Perform(TfTG& window, const QString& command) {
    if (command == QLatin1String("number")) {
        ClickNumber(window, 1, 2);
    } else if (command.startsWith(QLatin1String("bt"))) {
        QTest::mouseClick(Button(window, qPrintable(command)), Qt::LeftButton);
    } else {
        Action(window, command)->trigger();
    }
}

}  // namespace

class BoxModalityTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    // Exit must not end the test program, should it get through.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void commandsWaitForTheBox_data() {
        QTest::addColumn<QString>("command");
        for (const char* command :
             {"mPuzzleNew", "mPuzzleExit", "mOptionsSize4", "mOptionsSize5", "mOptionsSize6",
              "mOptionsSelectionExcluded", "mOptionsSelectionIncluded", "mHelpCopyright",
              "mHelpAbout", "number", "btDone"}) {
            QTest::newRow(command) << command;
        }
    }

    void commandsWaitForTheBox() {
        QFETCH(QString, command);
        const puzzle::PuzzleState before = window_->state();
        const QStringList checked = CheckedItems(*window_);
        int boxes = 0;
        bool openWhileShown = false;
        window_->setBoxRunner([&](QMessageBox&) {
            ++boxes;
            openWhileShown = window_->isBoxOpen();
            if (boxes == 1) {
                Perform(*window_, command);
            }
        });
        Action(*window_, QStringLiteral("mHelpAbout"))->trigger();

        QCOMPARE(boxes, 1);
        QVERIFY(openWhileShown);
        QVERIFY(!window_->isBoxOpen());
        QVERIFY(window_->isVisible());
        QCOMPARE(CheckedItems(*window_), checked);
        const puzzle::PuzzleState& after = window_->state();
        QCOMPARE(after.SizeOption, before.SizeOption);
        QCOMPARE(after.SelectionOption, before.SelectionOption);
        QVERIFY(after.Numbers == before.Numbers);
        QVERIFY(after.FieldColours == before.FieldColours);
        QVERIFY(Button(*window_, "btDone")->isEnabled());
        QVERIFY(!Button(*window_, "btShow")->isEnabled());

        // Once the box is closed the window takes commands again.
        ClickNumber(*window_, 1, 2);
        QCOMPARE(window_->state().FieldColours[1][2], puzzle::FieldColour::Red);
    }
};

QTEST_MAIN(BoxModalityTest)
#include "ui_box_modality_test.moc"
