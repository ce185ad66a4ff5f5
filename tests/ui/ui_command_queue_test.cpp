// The command queue: commands run in the order they arrive, a posted one after its caller has
// returned, and one that arrives inside a running command (from its box) at once.
#include <QEventLoop>
#include <QObject>
#include <QStringList>
#include <QTest>

#include "ui/window/command_queue.h"

class CommandQueueTest final : public QObject {
    Q_OBJECT

  private slots:
    void runWhileIdleRunsInTheCall() {
        ui::CommandQueue queue(nullptr);
        QStringList log;
        queue.run([&log] { log.append("A"); });
        QCOMPARE(log, QStringList{"A"});
        QVERIFY(queue.isIdle());
    }

    void postRunsAfterTheCall() {
        ui::CommandQueue queue(nullptr);
        QStringList log;
        queue.post([&log] { log.append("A"); });
        log.append("returned");
        QVERIFY(!queue.isIdle());
        QTRY_VERIFY(queue.isIdle());
        QCOMPARE(log, (QStringList{"returned", "A"}));
    }

    // Whatever arrives while a posted command waits goes behind it, by either route.
    void laterArrivalsWaitTheirTurn() {
        ui::CommandQueue queue(nullptr);
        QStringList log;
        queue.post([&log] { log.append("A"); });
        queue.run([&log] { log.append("B"); });
        queue.post([&log] { log.append("C"); });
        queue.run([&log] { log.append("D"); });
        QVERIFY(log.isEmpty());
        QTRY_VERIFY(queue.isIdle());
        QCOMPARE(log, (QStringList{"A", "B", "C", "D"}));
        queue.run([&log] { log.append("E"); });
        QCOMPARE(log.last(), QStringLiteral("E"));
    }

    // A command that opens a box runs an event loop; what arrives meanwhile, by either route,
    // runs at once inside it (for the window to drop), and what came before the box waits until
    // the box has closed.
    void boxLetsArrivalsThroughAndHoldsTheQueue() {
        ui::CommandQueue queue(nullptr);
        QStringList log;
        queue.post([&] {
            log.append("box opens");
            QEventLoop box;
            QMetaObject::invokeMethod(
                &queue,
                [&] {
                    queue.run([&log] { log.append("click inside"); });
                    queue.post([&log] { log.append("press inside"); });
                    box.quit();
                },
                Qt::QueuedConnection);
            box.exec();
            log.append("box closed");
        });
        queue.run([&log] { log.append("pressed before the box"); });
        QTRY_VERIFY(queue.isIdle());
        QCOMPARE(log, (QStringList{"box opens", "click inside", "press inside", "box closed",
                                   "pressed before the box"}));
    }
};

QTEST_GUILESS_MAIN(CommandQueueTest)
#include "ui_command_queue_test.moc"
