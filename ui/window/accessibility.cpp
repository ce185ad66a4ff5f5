// The accessible interfaces of the window's own components.
#include "ui/window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/window/announcements.h"
#include "ui/window/components.h"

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

// A push button as Qt presents it, except that a press is handed to the window at once instead of
// animating a click that lands a tenth of a second later, after whatever was pressed meanwhile.
class PushButtonAccessible final : public QAccessibleWidget {
  public:
    explicit PushButtonAccessible(PushButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return button()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override {
        if (action != pressAction() || !button()->isEnabled()) {
            return;
        }
        button()->pressAssistively();
    }

    QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

  private:
    PushButton* button() const { return static_cast<PushButton*>(widget()); }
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
    if (auto* button = qobject_cast<PushButton*>(object)) {
        return new PushButtonAccessible(button);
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
