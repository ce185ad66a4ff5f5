// The accessible interfaces of the window's own components and of its menu items.
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

#include "ui/components.h"

namespace ui {

namespace {

// A field's number is a check box, checked while the field is marked; other static texts are
// plain texts.
class StaticTextAccessible final : public QAccessibleWidget {
  public:
    explicit StaticTextAccessible(StaticText* text) : QAccessibleWidget(text) {}

    // Asked each time: the interface may be made before the text becomes pressable.
    QAccessible::Role role() const override {
        return staticText()->isPressable() ? QAccessible::CheckBox : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? staticText()->caption() : name;
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (staticText()->isPressable()) {
            state.checkable = true;
            state.checked = staticText()->isChecked();
        }
        return state;
    }

    QStringList actionNames() const override {
        if (!takesPresses()) {
            return {};
        }
        return {pressAction(), toggleAction()};
    }

    // Both actions act as a click; the field's own handler decides what the click does.
    void doAction(const QString& action) override {
        if ((action == pressAction() || action == toggleAction()) && takesPresses()) {
            staticText()->press();
        }
    }

  private:
    StaticText* staticText() const { return static_cast<StaticText*>(widget()); }

    // A field that a smaller puzzle hides cannot be clicked, so it cannot be pressed either, even
    // by a client that kept hold of it from a larger puzzle.
    bool takesPresses() const { return staticText()->isPressable() && widget()->isVisible(); }
};

// Lists the shown components only, and never the squares: hidden fields and sums of a smaller
// puzzle, and 36 unnamed fills, would be empty stops for a screen reader's review.
class ClientAreaAccessible final : public QAccessibleWidget {
  public:
    explicit ClientAreaAccessible(ClientArea* client) : QAccessibleWidget(client) {}

    int childCount() const override { return static_cast<int>(perceived().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = perceived();
        if (index < 0 || index >= children.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        QWidget* const widget = qobject_cast<QWidget*>(child->object());
        return static_cast<int>(perceived().indexOf(widget));
    }

  private:
    QList<QWidget*> perceived() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && child->isVisibleTo(widget()) &&
                dynamic_cast<FilledRect*>(child) == nullptr) {
                children.append(child);
            }
        }
        return children;
    }
};

// An announcement: Orca speaks a notification that appears, whatever has the focus.
class AnnouncerAccessible final : public QAccessibleWidget {
  public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}
};

// A menu item as Qt's own interface presents it (role, state, name, its submenu as the one
// child), except that a press only queues the item's trigger. Qt would trigger it inside the
// assistive client's call, and a handler that opens a modal box would then hold the client's
// reply until the box is closed.
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    explicit MenuItemAccessible(QAction* action) : action_(action) {}

    bool isValid() const override { return !action_.isNull() && owner() != nullptr; }
    QObject* object() const override { return action_; }

    QWindow* window() const override {
        QWidget* const own = owner();
        return own == nullptr ? nullptr : own->window()->windowHandle();
    }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner());
    }

    int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }

    QAccessibleInterface* child(int index) const override {
        return index == 0 && action_->menu() != nullptr
                   ? QAccessible::queryAccessibleInterface(action_->menu())
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && action_->menu() != nullptr && child->object() == action_->menu()
                   ? 0
                   : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* const submenu = child(0);
        return submenu != nullptr && submenu->rect().contains(x, y) ? submenu : nullptr;
    }

    QAccessible::Role role() const override {
        return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        QWidget* const own = owner();
        if (own == nullptr || !own->testAttribute(Qt::WA_WState_Visible) || !action_->isVisible()) {
            state.invisible = true;
        }
        if (auto* menu = qobject_cast<QMenu*>(own)) {
            state.focused = menu->activeAction() == action_;
        } else if (auto* bar = qobject_cast<QMenuBar*>(own)) {
            state.focused = bar->activeAction() == action_;
        }
        if (own != nullptr && own->style()->styleHint(QStyle::SH_Menu_MouseTracking)) {
            state.hotTracked = true;
        }
        state.disabled = action_->isSeparator() || !action_->isEnabled();
        state.checked = action_->isChecked();
        state.checkable = action_->isCheckable();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return WithoutMnemonic(action_->text());
            case QAccessible::Accelerator:
                return action_->shortcut().toString();
            default:
                return {};
        }
    }

    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

    QRect rect() const override {
        QWidget* const own = owner();
        if (auto* bar = qobject_cast<QMenuBar*>(own)) {
            return bar->actionGeometry(action_).translated(bar->mapToGlobal(QPoint(0, 0)));
        }
        if (auto* menu = qobject_cast<QMenu*>(own)) {
            return menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
        }
        return {};
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (action_.isNull() || action_->isSeparator()) {
            return {};
        }
        return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
    }

    void doAction(const QString& name) override {
        if (action_.isNull() || !action_->isEnabled()) {
            return;
        }
        if (name == pressAction()) {
            QAction* const action = action_;
            QMetaObject::invokeMethod(
                action, [action] { action->trigger(); }, Qt::QueuedConnection);
        } else if (name == showMenuAction()) {
            ShowMenu();
        }
    }

    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

  private:
    // The menu bar or menu that shows the item; the game puts each item in exactly one.
    QWidget* owner() const {
        if (action_.isNull()) {
            return nullptr;
        }
        for (QObject* object : action_->associatedObjects()) {
            if (qobject_cast<QMenu*>(object) != nullptr ||
                qobject_cast<QMenuBar*>(object) != nullptr) {
                return static_cast<QWidget*>(object);
            }
        }
        return nullptr;
    }

    // Opening a submenu returns at once, so it stays in the call.
    void ShowMenu() const {
        QMenu* const submenu = action_->menu();
        if (submenu != nullptr && submenu->isVisible()) {
            submenu->hide();
        } else if (auto* bar = qobject_cast<QMenuBar*>(owner())) {
            bar->setActiveAction(action_);
        } else if (auto* menu = qobject_cast<QMenu*>(owner())) {
            menu->setActiveAction(action_);
        }
    }

    // "&&" stands for an ampersand; a single one marks the mnemonic letter.
    static QString WithoutMnemonic(QString text) {
        const QChar kept(QChar::ObjectReplacementCharacter);
        return text.replace(QStringLiteral("&&"), kept).remove(u'&').replace(kept, u'&');
    }

    QPointer<QAction> action_;
};

// Matches by type, not by name: Qt asks for a widget's interface once and keeps it, possibly
// before the widget has its name.
QAccessibleInterface* CreateAccessible(const QString& /*className*/, QObject* object) {
    if (auto* text = qobject_cast<StaticText*>(object)) {
        return new StaticTextAccessible(text);
    }
    if (auto* client = qobject_cast<ClientArea*>(object)) {
        return new ClientAreaAccessible(client);
    }
    if (auto* announcer = qobject_cast<Announcer*>(object)) {
        return new AnnouncerAccessible(announcer);
    }
    if (auto* action = qobject_cast<QAction*>(object)) {
        return new MenuItemAccessible(action);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace ui
