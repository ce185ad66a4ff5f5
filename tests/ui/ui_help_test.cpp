// The Help menu: the licence and About boxes, and the puzzle website handed to the desktop.
#include <QAction>
#include <QTest>
#include <QUrl>

#include "box_recorder.h"
#include "expected_texts.h"
#include "url_catcher.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;

// Triggers each Help item and checks what the user would see. The trigger is passed to AnswerBoxes
// as a callable, which returns a record of the boxes that appeared meanwhile; the tests then read
// title, texts, icon and buttons from that record. The website item must show no box and hand over
// one address instead.
class HelpTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    void boxes_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The expected text takes the address from the build's own setting, so the two change
        // together.
        QTest::newRow("licence") << "mHelpCopyright"
                                 << "TallyGrid licence"
                                 << expected::LicenceText(QStringLiteral(TALLYGRID_WEBSITE_URL));
        QTest::newRow("about") << "mHelpAbout"
                               << "About \"TallyGrid\""
                               << expected::AboutText(QStringLiteral(TALLYGRID_VERSION));
    }

    void boxes() {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QAction* action = Action(*window_, item);
        const Answered answered = AnswerBoxes([action] { action->trigger(); });
        // Must come before front(), which needs a list that isn't empty; a failed comparison
        // leaves the test here.
        QCOMPARE(answered.boxes.size(), 1);
        const SeenBox& box = answered.boxes.front();
        QCOMPARE(box.title, title);
        QCOMPARE(box.text, text);
        QCOMPARE(box.shownText, text);
        QVERIFY(!box.shownText.contains(u'\r'));
        // As plain text, characters that look like markup are shown as they are.
        QVERIFY(!box.shownAsRichText);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }

    // Spells the lines out here instead of using expected::AboutText, so a mistake in that helper
    // can't hide one in the box.
    void aboutShowsItsPiecesOnTheirLines() {
        QAction* about = Action(*window_, QStringLiteral("mHelpAbout"));
        const Answered answered = AnswerBoxes([about] { about->trigger(); });
        QCOMPARE(answered.boxes.size(), 1);
        const QString shown = answered.boxes.front().shownText;
        const QString version = QStringLiteral(TALLYGRID_VERSION);
        // Every string contains the empty string, so without this the next check would pass for an
        // empty version.
        QVERIFY(!version.isEmpty());
        QVERIFY(shown.contains(version));
        // Splitting keeps empty parts: the blank line is the third of five entries, and a line
        // break at the end would add a sixth and fail.
        QCOMPARE(
            shown.split(u'\n'),
            (QStringList{
                QStringLiteral("Logic game: Tally Grid."),
                QStringLiteral("Find the numbers that added per row resp. column equal a "
                               "given row/column sum."),
                QString(),
                QStringLiteral("Version %1, \u00a9 2026 The Tally Grid developers.").arg(version),
                QStringLiteral("See also: Source and copyright."),
            }));
    }

    void licenceNamesTheWebsite() {
        QAction* licence = Action(*window_, QStringLiteral("mHelpCopyright"));
        const Answered answered = AnswerBoxes([licence] { licence->trigger(); });
        QCOMPARE(answered.boxes.size(), 1);
        QVERIFY(answered.boxes.front().shownText.contains(QStringLiteral(TALLYGRID_WEBSITE_URL)));
    }

    void websiteOpensThePuzzlePages() {
        // Must exist before the trigger so that it is in place when the address is opened.
        const UrlCatcher receiver;
        QAction* website = Action(*window_, QStringLiteral("mHelpWebsite"));
        const Answered answered = AnswerBoxes([website] { website->trigger(); });
        // Comparing the whole list also fails if the address is opened twice.
        QVERIFY(answered.boxes.isEmpty());
        // The address the build was configured with.
        QCOMPARE(receiver.opened, QList<QUrl>{QUrl(QStringLiteral(TALLYGRID_WEBSITE_URL))});
    }
};

QTEST_MAIN(HelpTest)
#include "ui_help_test.moc"
