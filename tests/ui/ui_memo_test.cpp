// The read-only memos: text selected with the mouse and copied by Ctrl+C or the context menu, the
// text cursor over them, no tab stop, no editing, and the look of a plain label while nothing is
// selected.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "expected_texts.h"
#include "ui/window/components.h"
#include "window_probe.h"
#include "window_test_case.h"

using namespace uitest;

namespace {

// The mouse comes over the memo, as before any click of a player's.
void Hover(ui::Memo& memo) {
    const QPointF inside(memo.width() / 2.0, memo.height() / 2.0);
    QEnterEvent enter(inside, inside, memo.mapToGlobal(inside));
    QApplication::sendEvent(&memo, &enter);
}

// A point on the first line of a memo's text, `x` pixels from the memo's left edge.
QPoint FirstLine(const ui::Memo& memo, int x) {
    return {x, memo.contentsRect().top() + memo.margin() + memo.fontMetrics().height() / 2};
}

// A left-button drag along the memo's first line, from its text's left edge to the memo's right
// edge, past the end of the line.
void DragAcrossFirstLine(ui::Memo& memo) {
    const QPoint from = FirstLine(memo, memo.contentsRect().left() + memo.margin());
    const QPoint to = FirstLine(memo, memo.width() - 2);
    Hover(memo);
    QTest::mousePress(&memo, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, memo.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&memo, &move);
    QTest::mouseRelease(&memo, Qt::LeftButton, {}, to);
}

QString FirstLineOf(const QString& text) {
    return text.section(u'\n', 0, 0);
}

// The context menu a right click on the memo opens, once it is open.
QMenu* OpenContextMenu(ui::Memo& memo) {
    const QPoint at = FirstLine(memo, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo.mapToGlobal(at));
    QApplication::sendEvent(&memo, &event);
    QMenu* menu = nullptr;
    const bool opened = QTest::qWaitFor([&menu] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    });
    return opened ? menu : nullptr;
}

QAction* CopyItem(const QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->text().section(u'\t', 0, 0).remove(u'&') == QLatin1String("Copy")) {
            return action;
        }
    }
    return nullptr;
}

// The memo as a label without selectable text shows it: the reference for its pixels.
QImage PlainLabelPicture(const ui::Memo& memo) {
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setWordWrap(true);
    plain.setAlignment(memo.alignment());
    plain.setFrameStyle(memo.frameStyle());
    plain.setMargin(memo.margin());
    plain.setIndent(memo.indent());
    plain.setBackgroundRole(QPalette::Base);
    plain.setAutoFillBackground(true);
    plain.setPalette(memo.palette());
    plain.setFont(memo.font());
    plain.setText(memo.text());
    plain.resize(memo.size());
    return plain.grab().toImage();
}

}  // namespace

class MemoTest final : public WindowTestCase {
    Q_OBJECT

  private slots:
    void memos_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("rules") << "edRules" << QStringLiteral("Tally Grid rules:");
        QTest::newRow("help") << "edHelp" << FirstLineOf(expected::HelpText(true));
    }

    // A drag selects the line it crosses, Ctrl+C copies it; the memo took the keyboard on the
    // click, and Tab hands it back to Done.
    void dragSelectsAndCtrlCCopies_data() { memos_data(); }
    void dragSelectsAndCtrlCCopies() {
        QFETCH(QString, memo);
        QFETCH(QString, firstLine);
        ui::Memo* shown = Memo(*window_, memo.toLatin1().constData());
        QApplication::clipboard()->clear();
        DragAcrossFirstLine(*shown);
        QCOMPARE(shown->selectedText(), firstLine);
        QVERIFY(shown->hasFocus());
        QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), firstLine);
        QTest::keyClick(shown, Qt::Key_Tab);
        QVERIFY(Button(*window_, "btDone")->hasFocus());
        // Leaving the memo clears its selection.
        QVERIFY(!shown->hasSelectedText());
    }

    void contextMenuCopies_data() { memos_data(); }
    void contextMenuCopies() {
        QFETCH(QString, memo);
        QFETCH(QString, firstLine);
        ui::Memo* shown = Memo(*window_, memo.toLatin1().constData());
        QApplication::clipboard()->clear();
        DragAcrossFirstLine(*shown);
        QMenu* menu = OpenContextMenu(*shown);
        QVERIFY(menu != nullptr);
        QAction* copy = CopyItem(*menu);
        QVERIFY2(copy != nullptr, "the context menu offers no Copy");
        QVERIFY(copy->isEnabled());
        copy->trigger();
        menu->close();
        QCOMPARE(QApplication::clipboard()->text(), firstLine);
    }

    // Keys neither edit the text nor reach it by Tab; the mouse shows the text cursor over it;
    // a screen reader reads it as text, named by its text.
    void readOnlyText_data() { memos_data(); }
    void readOnlyText() {
        QFETCH(QString, memo);
        ui::Memo* shown = Memo(*window_, memo.toLatin1().constData());
        const QString text = shown->text();
        Hover(*shown);
        QTest::mouseClick(shown, Qt::LeftButton, {}, FirstLine(*shown, 20));
        QTest::keyClicks(shown, QStringLiteral("xy"));
        QTest::keyClick(shown, Qt::Key_Backspace);
        QTest::keyClick(shown, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(shown->text(), text);
        QCOMPARE(shown->cursor().shape(), Qt::IBeamCursor);
        QAccessibleInterface* accessible = Accessible(shown);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        QCOMPARE(accessible->text(QAccessible::Name), text);
        QVERIFY(!accessible->state().editable);
        QVERIFY(accessible->editableTextInterface() == nullptr);
    }

    // Tab and Shift+Tab, from Done or from a memo the mouse gave the keyboard, only ever reach
    // Done.
    void tabReachesOnlyDone_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        for (const char* start : {"btDone", "edRules", "edHelp"}) {
            QTest::addRow("%s, Tab", start) << start << Qt::KeyboardModifiers{};
            QTest::addRow("%s, Shift+Tab", start)
                << start << Qt::KeyboardModifiers{Qt::ShiftModifier};
        }
    }
    void tabReachesOnlyDone() {
        QFETCH(QString, start);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QWidget* first = Component(*window_, start);
        // A click on Done would check the marks; the keyboard is there from the start.
        if (auto* memo = dynamic_cast<ui::Memo*>(first)) {
            Hover(*memo);
            QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(20, 10));
        }
        QCOMPARE(QApplication::focusWidget(), first);
        QPushButton* done = Button(*window_, "btDone");
        for (int press = 0; press < 6; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            QCOMPARE(QApplication::focusWidget(), done);
        }
    }

    // While nothing is selected a memo shows exactly what a plain label shows; a selection
    // shows, and once cleared the memo looks as before.
    void pixelsOfAPlainLabel_data() { memos_data(); }
    void pixelsOfAPlainLabel() {
        QFETCH(QString, memo);
        ui::Memo* shown = Memo(*window_, memo.toLatin1().constData());
        const QImage plain = PlainLabelPicture(*shown);
        QCOMPARE(shown->grab().toImage(), plain);
        DragAcrossFirstLine(*shown);
        QVERIFY(shown->grab().toImage() != plain);
        Button(*window_, "btDone")->setFocus(Qt::TabFocusReason);
        QVERIFY(!shown->hasSelectedText());
        QCOMPARE(shown->grab().toImage(), plain);
    }
};

QTEST_MAIN(MemoTest)
#include "ui_memo_test.moc"
