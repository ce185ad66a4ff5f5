// The Options menus' check marks as drawn: a checked item shows its mark, an unchecked one shows
// nothing where the style would draw an empty box, and nothing else of the menu changes. The
// application's own style, which draws the boxes, is the reference.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;

namespace {

// The menu opened on its own, drawn in its own style and in the application's.
struct Pictures {
    QImage game;
    QImage reference;
};

Pictures Draw(QMenu& menu) {
    menu.popup(QPoint(0, 0));
    if (!QTest::qWaitForWindowExposed(&menu)) {
        qFatal("the menu was never exposed");
    }
    QStyle* const own = menu.style();
    Pictures pictures{menu.grab().toImage(), {}};
    menu.setStyle(QApplication::style());
    pictures.reference = menu.grab().toImage();
    menu.setStyle(own);
    menu.close();
    return pictures;
}

// An item's place inside the menu's one-pixel border, which the style draws across the items'
// edges.
QRect Inside(const QMenu& menu, QAction* action) {
    return menu.actionGeometry(action).intersected(menu.rect().adjusted(1, 1, -1, -1));
}

// The first column of `rect` holding a pixel unlike the item's background, which its left edge
// shows; rect.right() + 1 if there is none.
int FirstMarkedColumn(const QImage& image, const QRect& rect) {
    const QRgb background = image.pixel(rect.left(), rect.center().y());
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (image.pixel(x, y) != background) {
                return x;
            }
        }
    }
    return rect.right() + 1;
}

}  // namespace

class OptionMarksTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    void marksAsChecked_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("chosen");
        // The one item that must show the mark: the default, or the last chosen.
        QTest::addColumn<QString>("marked");
        QTest::newRow("size, at start") << "mOptionsSize" << QStringList{} << "mOptionsSize5";
        QTest::newRow("size, 6 x 6 chosen")
            << "mOptionsSize" << QStringList{"mOptionsSize6"} << "mOptionsSize6";
        QTest::newRow("size, 4 x 4 chosen")
            << "mOptionsSize" << QStringList{"mOptionsSize4"} << "mOptionsSize4";
        QTest::newRow("size, 6 x 6 then 5 x 5 chosen")
            << "mOptionsSize" << QStringList{"mOptionsSize6", "mOptionsSize5"} << "mOptionsSize5";
        QTest::newRow("selection, at start")
            << "mOptionsSelection" << QStringList{} << "mOptionsSelectionExcluded";
        QTest::newRow("selection, included chosen")
            << "mOptionsSelection" << QStringList{"mOptionsSelectionIncluded"}
            << "mOptionsSelectionIncluded";
    }

    void marksAsChecked() {
        QFETCH(QString, menu);
        QFETCH(QStringList, chosen);
        QFETCH(QString, marked);
        for (const QString& item : chosen) {
            Action(*window_, item)->trigger();
        }
        auto* options = window_->findChild<QMenu*>(menu);
        QVERIFY(options != nullptr);
        const Pictures pictures = Draw(*options);
        QCOMPARE(pictures.game.size(), pictures.reference.size());

        // Where the two pictures differ: only left of an unchecked item's text.
        QRegion allowed;
        int checked = 0;
        for (QAction* action : options->actions()) {
            const QRect item = Inside(*options, action);
            QVERIFY(action->isCheckable());
            QCOMPARE(action->isChecked(), action->objectName() == marked);
            // What a screen reader hears: a checkable item, checked as the option is.
            QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(options)->child(
                    static_cast<int>(options->actions().indexOf(action)));
            QVERIFY(accessible != nullptr);
            QVERIFY(accessible->state().checkable);
            QCOMPARE(bool(accessible->state().checked), action->isChecked());
            if (action->isChecked()) {
                ++checked;
                continue;
            }
            const int text = FirstMarkedColumn(pictures.game, item);
            allowed += QRect(item.left(), item.top(), text - item.left(), item.height());
            const QRgb background = pictures.game.pixel(item.left(), item.center().y());
            int boxPixels = 0;
            for (int y = item.top(); y <= item.bottom(); ++y) {
                for (int x = item.left(); x < text; ++x) {
                    QCOMPARE(pictures.game.pixel(x, y), background);
                    boxPixels += pictures.reference.pixel(x, y) != background;
                }
            }
            // The style drew its empty box there.
            QVERIFY2(boxPixels > 0, qPrintable(action->objectName()));
        }
        QCOMPARE(checked, 1);
        for (int y = 0; y < pictures.game.height(); ++y) {
            for (int x = 0; x < pictures.game.width(); ++x) {
                if (pictures.game.pixel(x, y) != pictures.reference.pixel(x, y)) {
                    QVERIFY2(allowed.contains(QPoint(x, y)),
                             qPrintable(QStringLiteral("pixel %1, %2 changed").arg(x).arg(y)));
                }
            }
        }
        // The checked item shows its mark left of where the others' text begins.
        const QList<QAction*> items = options->actions();
        for (QAction* action : items) {
            if (action->isChecked()) {
                QAction* other = items.at(action == items.front() ? 1 : 0);
                QVERIFY(FirstMarkedColumn(pictures.game, Inside(*options, action)) <
                        FirstMarkedColumn(pictures.game, Inside(*options, other)));
            }
        }
    }
};

QTEST_MAIN(OptionMarksTest)
#include "ui_option_marks_test.moc"
