// Leaving the game: the Exit item and the window's close box both close the window.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include "ui/window/command_queue.h"

#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;

// Counts the close events the window receives.
class CloseCounter final : public QObject {
  public:
    int closes = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        closes += event->type() == QEvent::Close ? 1 : 0;
        return false;
    }
};

class ExitTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    // Closing the only window must not end the test program's event processing.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void closes_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Exit item") << "exit";
        QTest::newRow("close from code") << "close";
        QTest::newRow("window system close") << "system";
    }

    void closes() {
        QFETCH(QString, how);
        CloseCounter counter;
        window_->installEventFilter(&counter);
        if (how == QLatin1String("exit")) {
            Action(*window_, QStringLiteral("mPuzzleExit"))->trigger();
        } else if (how == QLatin1String("close")) {
            QVERIFY(window_->close());
        } else {
            QVERIFY(window_->windowHandle()->close());
        }
        QVERIFY(!window_->isVisible());
        QCOMPARE(counter.closes, 1);
        window_->removeEventFilter(&counter);
    }

    // Commands still waiting when the window closes come to nothing: a screen reader's About,
    // Exit and Source and copyright pressed together show the About box, close the window, and
    // neither open a box over the closed window nor deal a puzzle in it.
    void waitingCommandsEndWithTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("Exit item behind About") << "exit" << QStringList{"About \"TallyGrid\""};
        QTest::newRow("window system close") << "system" << QStringList{};
    }

    void waitingCommandsEndWithTheWindow() {
        QFETCH(QString, how);
        QFETCH(QStringList, boxes);
        QStringList opened;
        window_->setBoxRunner([&opened](QMessageBox& box) { opened.append(box.windowTitle()); });
        const puzzle::PuzzleState before = window_->state();
        Action(*window_, QStringLiteral("mHelpAbout"))->trigger();
        if (how == QLatin1String("exit")) {
            Action(*window_, QStringLiteral("mPuzzleExit"))->trigger();
        } else {
            QVERIFY(window_->windowHandle()->close());
        }
        Action(*window_, QStringLiteral("mHelpCopyright"))->trigger();
        Action(*window_, QStringLiteral("mPuzzleNew"))->trigger();
        QTRY_VERIFY(ui::CommandQueue::Of(window_.get())->isIdle());
        QVERIFY(!window_->isVisible());
        QCOMPARE(opened, boxes);
        QVERIFY(window_->state() == before);
    }

    // What the title bar asks the window manager for: a caption, the system menu, minimise and
    // the close box, and no maximise.
    void titleBarButtons_data() {
        QTest::addColumn<Qt::WindowType>("hint");
        QTest::addColumn<bool>("offered");
        QTest::newRow("caption") << Qt::WindowTitleHint << true;
        QTest::newRow("system menu") << Qt::WindowSystemMenuHint << true;
        QTest::newRow("minimise") << Qt::WindowMinimizeButtonHint << true;
        QTest::newRow("close box") << Qt::WindowCloseButtonHint << true;
        QTest::newRow("no maximise") << Qt::WindowMaximizeButtonHint << false;
    }

    void titleBarButtons() {
        QFETCH(Qt::WindowType, hint);
        QFETCH(bool, offered);
        QCOMPARE(window_->windowHandle()->flags().testFlag(hint), offered);
    }
};

QTEST_MAIN(ExitTest)
#include "ui_exit_test.moc"
