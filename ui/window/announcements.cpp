// Putting the announcements together from the game value, and speaking them.
#include "ui/window/announcements.h"

#include <QAccessible>
#include <QtGlobal>

#include <type_traits>
#include <utility>

#include "ui/window/components.h"
#include "ui/window/texts.h"

namespace ui {

namespace {

// Asks assistive technology to speak `message` on behalf of `source` through Qt's own
// announcement event, where this Qt has one (6.8 on); a screen reader speaks it as it comes,
// whatever has the focus. Returns false, having done nothing, on an older Qt. The window is the
// source: Orca 48 filters no event of a frame, while it drops a second event of one kind from
// one object within 0.1 s.
bool PostAnnouncement(QObject* source, const QString& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(source, message);
    // A status the player asked for, spoken once what is being said is done. Orca 48 speaks
    // either politeness at once, cutting short what it was saying.
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
    return true;
#else
    Q_UNUSED(source);
    Q_UNUSED(message);
    return false;
#endif
}

}  // namespace

QString FieldNamePattern(int row, int column) {
    return DisplayText(texts::kFieldName).arg(row + 1).arg(column + 1);
}

QString MessageText(const Message& message) {
    return std::visit(
        [](const auto& each) -> QString {
            using M = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<M, message::Toggled>) {
                const QString name =
                    FieldNamePattern(each.row, each.column).arg(QString::number(each.number));
                return DisplayText(texts::kToggleAnnouncement)
                    .arg(name, DisplayText(texts::MarkWord(each.mark)));
            } else if constexpr (std::is_same_v<M, message::ShowOffered>) {
                return DisplayText(texts::kShowOfferedAnnouncement);
            } else if constexpr (std::is_same_v<M, message::Revealed>) {
                // Every mark is in the puzzle's own mode, whose word is its mark word.
                return DisplayText(texts::kRevealAnnouncement)
                    .arg(QString::number(each.marked), DisplayText(each.mode));
            } else {
                return DisplayText(texts::kNewPuzzleAnnouncement)
                    .arg(QString::number(each.size), DisplayText(each.mode));
            }
        },
        message);
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::withdraw(Next next) {
    if (!isVisible()) {
        return;
    }
    if (next == Next::Replaces && !replacing_) {
        // Heard as gone, as a hidden announcer is, without hiding the widget and showing it again.
        replacing_ = true;
        QAccessibleEvent gone(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&gone);
        return;
    }
    replacing_ = false;
    hide();
}

// Before Qt 6.8 the widget's appearing is the only route.
void Announcer::speak(const QString& message) {
    if (PostAnnouncement(window(), message)) {
        return;
    }
    if (std::exchange(replacing_, false) && isVisible()) {
        setAccessibleName(message);
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
        return;
    }
    hide();
    setAccessibleName(message);
    show();
}

}  // namespace ui
