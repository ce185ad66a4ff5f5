// The accessible interface of StaticText.
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/components.h"

namespace ui {

namespace {

class StaticTextAccessible final : public QAccessibleWidget {
  public:
    explicit StaticTextAccessible(StaticText* text)
        : QAccessibleWidget(text,
                            text->isPressable() ? QAccessible::Button : QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? staticText()->caption() : name;
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return staticText()->isPressable() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && staticText()->isPressable()) {
            staticText()->press();
        }
    }

  private:
    StaticText* staticText() const { return static_cast<StaticText*>(widget()); }
};

QAccessibleInterface* CreateAccessible(const QString& /*className*/, QObject* object) {
    if (auto* text = qobject_cast<StaticText*>(object)) {
        return new StaticTextAccessible(text);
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
