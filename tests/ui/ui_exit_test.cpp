// Leaving the game: the Exit item and the window's close box both close the window.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWindow>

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
