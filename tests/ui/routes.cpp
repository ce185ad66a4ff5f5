// Sending a command by each route.
#include "routes.h"

#include <QAccessible>
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <type_traits>

#include "tests/rules/command_name.h"
#include "ui/window/tg.h"
#include "window_probe.h"

namespace uitest {

namespace {

// Send reads null as "this command has no button".
const char* ButtonOf(const ui::Command& command) {
    if (std::holds_alternative<ui::command::Done>(command)) {
        return "btDone";
    }
    if (std::holds_alternative<ui::command::Show>(command)) {
        return "btShow";
    }
    return nullptr;
}

// qFatal ends the program, so a test that asks for an impossible pairing stops at once instead of
// passing without having sent anything. Being noreturn, it also lets Send use a pointer after the
// check without an else.
[[noreturn]] void NoSuchInput(Route route, const ui::Command& command) {
    qFatal("no input sends %s by %s", qPrintable(Name(command)), qPrintable(Name(route)));
}

}  // namespace

QString MenuItem(const ui::Command& command) {
    namespace c = ui::command;
    // The generic lambda is compiled once for each kind of command. The tests have to be if
    // constexpr, since members such as n and m exist only in some of them. ChooseSize with n = 5
    // gives "mOptionsSize5".
    return std::visit(
        [](auto each) -> QString {
            using T = decltype(each);
            if constexpr (std::is_same_v<T, c::New>) {
                return QStringLiteral("mPuzzleNew");
            } else if constexpr (std::is_same_v<T, c::Exit>) {
                return QStringLiteral("mPuzzleExit");
            } else if constexpr (std::is_same_v<T, c::ChooseSize>) {
                return QStringLiteral("mOptionsSize%1").arg(each.n);
            } else if constexpr (std::is_same_v<T, c::ChooseMode>) {
                // Any mode other than "excluded" selects the Included item.
                return each.m == "excluded" ? QStringLiteral("mOptionsSelectionExcluded")
                                            : QStringLiteral("mOptionsSelectionIncluded");
            } else if constexpr (std::is_same_v<T, c::Copyright>) {
                return QStringLiteral("mHelpCopyright");
            } else if constexpr (std::is_same_v<T, c::Website>) {
                return QStringLiteral("mHelpWebsite");
            } else if constexpr (std::is_same_v<T, c::About>) {
                return QStringLiteral("mHelpAbout");
            } else {
                // Toggle, Done and Show end here; the empty name tells Send that the menu cannot
                // send them.
                return {};
            }
        },
        command);
}

void Send(const TfTG& window, Route route, const ui::Command& command) {
    // A command holds one alternative at a time, so toggle and button are never both set, and the
    // order in which the cases test them does not matter.
    const auto* toggle = std::get_if<ui::command::Toggle>(&command);
    const char* button = ButtonOf(command);
    const QString item = MenuItem(command);
    switch (route) {
        case Route::Click:
            if (toggle != nullptr) {
                ClickNumber(window, toggle->row, toggle->column);
            } else if (button != nullptr) {
                QTest::mouseClick(Button(window, button), Qt::LeftButton);
            } else {
                NoSuchInput(route, command);
            }
            return;
        case Route::Key:
            // Numbers have no key route here: a Toggle is refused like any other command without a
            // button.
            if (button == nullptr) {
                NoSuchInput(route, command);
            }
            QTest::keyClick(Button(window, button), Qt::Key_Space);
            return;
        case Route::Press:
            if (toggle != nullptr) {
                PressAssistively(Number(window, toggle->row, toggle->column));
            } else if (button != nullptr) {
                PressAssistively(Button(window, button));
            } else {
                // What is neither a number nor a button is pressed as a menu item, so this route,
                // unlike Click, also reaches the menu commands.
                PressMenuItem(window, qPrintable(item));
            }
            return;
        case Route::ToggleAction:
            if (toggle == nullptr) {
                NoSuchInput(route, command);
            }
            // Reaches the same number as Press does, but asks for Qt's toggle action by name.
            DoAction(Number(window, toggle->row, toggle->column),
                     QAccessibleActionInterface::toggleAction());
            return;
        case Route::Menu:
            if (item.isEmpty()) {
                NoSuchInput(route, command);
            }
            // Triggers the action directly, so its menu need not be open.
            Action(window, item)->trigger();
            return;
        case Route::CloseBox:
            if (!std::holds_alternative<ui::command::Exit>(command)) {
                NoSuchInput(route, command);
            }
            // Closes the native window rather than calling the widget's close(). windowHandle() is
            // null until that window has been created, so the window must have been shown before.
            window.windowHandle()->close();
            return;
    }
}

QString Name(const ui::Command& command) {
    return QString::fromStdString(ui::CommandName(command));
}

QString Name(Route route) {
    switch (route) {
        case Route::Click:
            return QStringLiteral("click");
        case Route::Key:
            return QStringLiteral("key");
        case Route::Press:
            return QStringLiteral("press");
        case Route::ToggleAction:
            return QStringLiteral("toggle action");
        case Route::Menu:
            return QStringLiteral("menu");
        case Route::CloseBox:
            return QStringLiteral("close box");
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return {};
}

}  // namespace uitest
