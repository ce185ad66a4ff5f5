// The menu bar's look: its height in the frame, its current item shown while it has the keys, and
// its menus' check marks.
#include "ui/window/menu_bar_style.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace ui {

namespace {

// The application's own style for the bar and its menus, with taller bar items, the current bar
// item drawn while the bar has the keyboard focus, and no empty box on an unchecked menu item.
// Fusion draws a bar item as current only while its menu is open, so after Alt alone nothing
// showed where the keys went.
class MenuBarStyle final : public QProxyStyle {
  public:
    MenuBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuBarItem) {
            // What the bar adds around its items; the items fill the rest of its height, so
            // that their captions sit in the middle and a current item's highlight spans it.
            const int around = 2 * (pixelMetric(PM_MenuBarPanelWidth, nullptr, widget) +
                                    pixelMetric(PM_MenuBarVMargin, nullptr, widget)) +
                               styleHint(SH_MainWindow_SpaceBelowMenuBar, nullptr, widget);
            result.setHeight(std::max(result.height(), kMenuBarHeight - around));
        }
        return result;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item != nullptr && widget != nullptr &&
            widget->hasFocus() && item->state.testFlag(State_Selected)) {
            // The bar has the keyboard: its current item looks as it does with its menu open.
            QStyleOptionMenuItem current = *item;
            current.state |= State_Sunken;
            QProxyStyle::drawControl(element, &current, painter, widget);
            return;
        }
        if (element == CE_MenuItem && item != nullptr &&
            item->checkType == QStyleOptionMenuItem::NonExclusive && !item->checked) {
            // An unchecked option shows no mark at all, where the style would draw an empty box;
            // the item keeps its place and its text's indent.
            QStyleOptionMenuItem unmarked = *item;
            unmarked.checkType = QStyleOptionMenuItem::NotCheckable;
            QProxyStyle::drawControl(element, &unmarked, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

void StyleMenuBar(QMenuBar& bar) {
    // One style serves every window's bar and lives as long as the application.
    static MenuBarStyle* const style = [] {
        auto* made = new MenuBarStyle;
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    bar.setStyle(style);
    for (QMenu* menu : bar.findChildren<QMenu*>()) {
        menu->setStyle(style);
    }
}

}  // namespace ui
