// The modal answerer answers message boxes and forces anything else shut, so no test can hang.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

#include "modal_answerer.h"

using namespace uitest;

// Opens modal windows inside callables handed to AnswerBoxes and checks the record it returns: the
// message boxes seen and the problems met. One data-driven test counts both for several kinds of
// window, and two more look at the details kept for a single box. Every modal call here blocks
// until its window closes, so a test reaches its checks only once that has happened.
class ModalAnswererTest final : public QObject {
    Q_OBJECT

  private slots:
    void answers_data() {
        QTest::addColumn<QString>("opens");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("problems");
        QTest::newRow("nothing") << "nothing" << 0 << 0;
        QTest::newRow("information box") << "information" << 1 << 0;
        QTest::newRow("two boxes in turn") << "two" << 2 << 0;
        // A message box lacking OK counts twice, once as a box seen and once as a problem, while
        // the plain dialog below is only a problem.
        QTest::newRow("box without OK") << "question" << 1 << 1;
        QTest::newRow("plain dialog") << "dialog" << 0 << 1;
    }

    void answers() {
        QFETCH(QString, opens);
        QFETCH(int, boxes);
        QFETCH(int, problems);
        const Answered answered = AnswerBoxes([&opens] {
            // "two" also enters this branch, so its information box must close before the warning
            // opens, giving 1 + 1 = 2 boxes.
            if (opens == QLatin1String("information") || opens == QLatin1String("two")) {
                QMessageBox::information(nullptr, QStringLiteral("Caption"),
                                         QStringLiteral("First\nline"));
            }
            if (opens == QLatin1String("two")) {
                QMessageBox::warning(nullptr, QStringLiteral("Other"), QStringLiteral("Second"));
            }
            if (opens == QLatin1String("question")) {
                QMessageBox::question(nullptr, QStringLiteral("Ask"), QStringLiteral("Sure?"),
                                      QMessageBox::Yes | QMessageBox::No);
            }
            if (opens == QLatin1String("dialog")) {
                QDialog dialog;
                dialog.exec();
            }
        });
        QCOMPARE(answered.boxes.size(), boxes);
        QCOMPARE(answered.problems.size(), problems);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void recordsWhatTheBoxShowed() {
        const Answered answered = AnswerBoxes([] {
            QMessageBox::information(nullptr, QStringLiteral("Caption"),
                                     QStringLiteral("First\nline"));
        });
        // A failed QCOMPARE returns from the test, so front() below is never called on an empty
        // list.
        QCOMPARE(answered.boxes.size(), 1);
        const SeenBox& box = answered.boxes.front();
        QCOMPARE(box.title, QStringLiteral("Caption"));
        QCOMPARE(box.text, QStringLiteral("First\nline"));
        QCOMPARE(box.shownText, QStringLiteral("First\nline"));
        QVERIFY(!box.shownAsRichText);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }

    void noticesRichText() {
        const Answered answered = AnswerBoxes([] {
            // No text format is set, so Qt's automatic detection decides, and the tags make it
            // choose rich text.
            QMessageBox::information(nullptr, QStringLiteral("Caption"),
                                     QStringLiteral("<b>bold</b>"));
        });
        QCOMPARE(answered.boxes.size(), 1);
        QVERIFY(answered.boxes.front().shownAsRichText);
    }
};

QTEST_MAIN(ModalAnswererTest)
#include "ui_modal_answerer_test.moc"
