// The repeat filter on a clock the test sets: which clicks count as new and which as a repeat.
#include <QObject>
#include <QTest>

#include <chrono>

#include "ui/window/repeat_filter.h"

using std::chrono::milliseconds;

class RepeatFilterTest final : public QObject {
    Q_OBJECT

  private slots:
    // Clicks as (field, milliseconds since the first), and which of them count. A field is one of
    // two; a repeat is measured from the click before, counted or not.
    void clicks_data() {
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<QList<bool>>("counted");
        QTest::newRow("same field 20 ms later")
            << QList{0, 0} << QList{0, 20} << QList{true, false};
        QTest::newRow("same field 39 ms later")
            << QList{0, 0} << QList{0, 39} << QList{true, false};
        QTest::newRow("same field 40 ms later") << QList{0, 0} << QList{0, 40} << QList{true, true};
        QTest::newRow("same field 41 ms later") << QList{0, 0} << QList{0, 41} << QList{true, true};
        QTest::newRow("double click, 80 ms") << QList{0, 0} << QList{0, 80} << QList{true, true};
        QTest::newRow("same field 100 ms later")
            << QList{0, 0} << QList{0, 100} << QList{true, true};
        QTest::newRow("same instant") << QList{0, 0} << QList{0, 0} << QList{true, false};
        QTest::newRow("other field 5 ms later") << QList{0, 1} << QList{0, 5} << QList{true, true};
        // A screen reader's run of three, 23 ms apart: 46 ms from first to last, one click.
        QTest::newRow("run of three")
            << QList{0, 0, 0} << QList{0, 23, 46} << QList{true, false, false};
        QTest::newRow("0, 20, 39, 41, 100") << QList{0, 0, 0, 0, 0} << QList{0, 20, 39, 41, 100}
                                            << QList{true, false, false, false, true};
        // Another field in between starts a new click; its own repeat is still one.
        QTest::newRow("other field between")
            << QList{0, 1, 1, 0} << QList{0, 5, 15, 20} << QList{true, true, false, true};
        QTest::newRow("double click, each repeated")
            << QList{0, 0, 0, 0} << QList{0, 20, 120, 140} << QList{true, false, true, false};
    }

    void clicks() {
        QFETCH(QList<int>, fields);
        QFETCH(QList<int>, times);
        QFETCH(QList<bool>, counted);
        const QObject field0;
        const QObject field1;
        const QObject* const field[] = {&field0, &field1};
        const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
        auto now = start;
        ui::RepeatFilter filter(nullptr);
        filter.setClock([&now] { return now; });
        QList<bool> seen;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            now = start + milliseconds(times.at(i));
            seen.append(filter.admit(field[fields.at(i)]));
        }
        QCOMPARE(seen, counted);
    }
};

QTEST_GUILESS_MAIN(RepeatFilterTest)
#include "ui_repeat_filter_test.moc"
