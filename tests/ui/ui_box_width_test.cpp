// The message boxes as they are shown: every line of a box's text unbroken while it fits in half
// the screen's width, and one box for the window's whole life. Run on two screens (see
// CMakeLists.txt): one on which every line of the About box fits half its width, one on which the
// About box's longest line does not.
#include <QAction>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "box_recorder.h"
#include "expected_texts.h"
#include "ui/window/message_box.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;

namespace {

// A box as it was laid out when shown.
struct ShownBox {
    const QMessageBox* box = nullptr;
    QStringList lines;
    QFont font;
    int textWidth = 0;
    int textHeight = 0;
    int halfScreen = 0;
    // Where the label ends, and the box's inside.
    int labelRight = 0;
    int boxInsideRight = 0;
};

// Shows each box the window opens, reads its layout, and closes it again.
QList<ShownBox> ShowBoxes(TfTG& window, const std::function<void()>& command) {
    QList<ShownBox> shown;
    window.setBoxRunner([&shown](QMessageBox& box) {
        box.show();
        if (!QTest::qWaitForWindowExposed(&box)) {
            qFatal("the box was never exposed");
        }
        const QLabel& label = ShownTextLabel(box);
        shown.append({&box, label.text().split(u'\n'), label.font(), label.contentsRect().width(),
                      label.contentsRect().height(), box.screen()->availableGeometry().width() / 2,
                      label.mapTo(&box, label.contentsRect().topRight()).x(),
                      box.contentsRect().right()});
        box.hide();
    });
    command();
    if (!QTest::qWaitFor([&shown] { return !shown.isEmpty(); })) {
        qFatal("the command opened no box");
    }
    RecordBoxes(window);
    return shown;
}

// The height of the lines laid out one a line, none broken.
int UnbrokenHeight(const ShownBox& box) {
    QLabel unbroken(box.lines.join(u'\n'));
    unbroken.setFont(box.font);
    return unbroken.sizeHint().height();
}

}  // namespace

class BoxWidthTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    void linesUnbrokenToHalfTheScreen_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("about") << "mHelpAbout"
                               << expected::AboutText(QStringLiteral(TALLYGRID_VERSION));
        QTest::newRow("licence") << "mHelpCopyright"
                                 << expected::LicenceText(QStringLiteral(TALLYGRID_WEBSITE_URL));
    }

    void linesUnbrokenToHalfTheScreen() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QAction* action = Action(*window_, item);
        const ShownBox box = ShowBoxes(*window_, [action] { action->trigger(); }).front();
        QCOMPARE(box.lines, text.split(u'\n'));
        // Nothing of the text is cut off at the box's edge, however wide the screen.
        QVERIFY2(box.labelRight <= box.boxInsideRight,
                 qPrintable(QStringLiteral("the text ends at %1, past the box's inside at %2")
                                .arg(box.labelRight)
                                .arg(box.boxInsideRight)));
        const QFontMetricsF metrics(box.font);
        bool allFit = true;
        for (const QString& line : box.lines) {
            const qreal width = metrics.horizontalAdvance(line);
            if (width <= box.halfScreen) {
                QVERIFY2(width <= box.textWidth,
                         qPrintable(QStringLiteral("\"%1\", %2 px wide, is laid out in %3 px")
                                        .arg(line)
                                        .arg(width)
                                        .arg(box.textWidth)));
            } else {
                allFit = false;
            }
        }
        if (allFit) {
            QCOMPARE(box.textHeight, UnbrokenHeight(box));
        } else {
            // A longer line wraps within half the screen.
            QVERIFY(box.textWidth <= box.halfScreen);
            QVERIFY(box.textHeight > UnbrokenHeight(box));
        }
    }

    // The game keeps its text within the widest box Qt makes, which Qt lets no one ask for: a box
    // with one word wider than the screen is made that wide.
    void widestBoxAsQtMakesIt() {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Widest"), QString(400, u'W'),
                        QMessageBox::Ok);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.width(), ui::WidestMessageBox(*box.screen()));
    }

    // Every box is the same standard information box, shown again: a box made anew for every
    // message kept its memory until the end. A narrow text after a wide one gets its own width.
    void oneBoxForEveryMessage() {
        QAction* about = Action(*window_, QStringLiteral("mHelpAbout"));
        QAction* licence = Action(*window_, QStringLiteral("mHelpCopyright"));
        const auto open = [this](QAction* action) {
            return ShowBoxes(*window_, [action] { action->trigger(); }).front();
        };
        const ShownBox first = open(about);
        const ShownBox wide = open(licence);
        const ShownBox again = open(about);
        const ShownBox verdict =
            ShowBoxes(*window_, [this] { Button(*window_, "btDone")->click(); }).front();
        for (const ShownBox& box : {wide, again, verdict}) {
            QCOMPARE(box.box, first.box);
        }
        QCOMPARE(window_->findChildren<QMessageBox*>().size(), 1);
        QCOMPARE(again.textWidth, first.textWidth);
        QCOMPARE(again.textHeight, first.textHeight);
        QCOMPARE(first.box->icon(), QMessageBox::Information);
        QCOMPARE(first.box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(first.box->isModal());
    }
};

QTEST_MAIN(BoxWidthTest)
#include "ui_box_width_test.moc"
