// The one place that picks the announcement route by Qt's version.
#include "ui/window/announcement_event.h"

#include <QAccessible>
#include <QString>
#include <QtGlobal>

namespace ui {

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

}  // namespace ui
