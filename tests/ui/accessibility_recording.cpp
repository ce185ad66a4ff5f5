// Recording accessibility events through Qt's update handler.
#include "accessibility_recording.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QtGlobal>

#include "ui/window/announcements.h"

namespace uitest {

namespace {

// A StateChanged event's changedStates() only flags which bits changed, so the new checked value
// is read from the interface. That happens now, inside the handler, because the state or the name
// may have changed by the time a test looks.
void Record(QAccessibleEvent* event) {
    if (event->type() == QAccessible::StateChanged &&
        static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked) {
        SeenEvents().append({event->object(), event->type(),
                             event->accessibleInterface()->state().checked != 0, QString()});
    } else if (event->type() == QAccessible::ObjectShow) {
        SeenEvents().append({event->object(), event->type(), false,
                             event->accessibleInterface()->text(QAccessible::Name)});
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    } else if (event->type() == QAccessible::Announcement) {
        SeenEvents().append({event->object(), event->type(), false,
                             static_cast<QAccessibleAnnouncementEvent*>(event)->message()});
#endif
    }
}

}  // namespace

// One list for the whole process, created on the first call; handing out a reference lets the
// handler append and a Recording clear it.
QList<Seen>& SeenEvents() {
    static QList<Seen> seen;
    return seen;
}

Recording::Recording() {
    SeenEvents().clear();
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(Record);
}

// The handler goes first, so switching accessibility off cannot add entries. Clearing also drops
// the raw object pointers; copy what you need before this runs.
Recording::~Recording() {
    QAccessible::installUpdateHandler(nullptr);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    SeenEvents().clear();
}

bool IsAnnouncement(const Seen& seen) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (seen.type == QAccessible::Announcement) {
        return true;
    }
#endif
    // The cast reads the object, so it must still be alive; a null pointer gives false.
    return seen.type == QAccessible::ObjectShow && qobject_cast<ui::Announcer*>(seen.object);
}

QStringList Announced() {
    QStringList messages;
    for (const Seen& seen : SeenEvents()) {
        if (IsAnnouncement(seen)) {
            messages.append(seen.message);
        }
    }
    return messages;
}

}  // namespace uitest
