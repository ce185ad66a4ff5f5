// Accessibility events as assistive technology would receive them, recorded while a test runs.
#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

namespace uitest {

// What the update handler saw: a checked-state change with the state the interface reported at
// that moment, an object appearing with the name it had then, or an announcement with its
// message.
struct Seen {
    QObject* object;
    QAccessible::Event type;
    bool checkedThen;
    QString message;
};

QList<Seen>& SeenEvents();

// Records accessibility events for as long as it lives. Qt hands events to an update handler
// only while accessibility is on, which the offscreen platform never turns on by itself and Qt
// switches only through its platform layer.
struct Recording {
    Recording();
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

// Whether an event announces a message: Qt's announcement event (Qt 6.8 and later), or the
// game's announcer appearing, its route on older Qt.
bool IsAnnouncement(const Seen& seen);

// The messages announced while recording, in order. A message sent both ways is there twice, as
// a screen reader would speak it.
QStringList Announced();

}  // namespace uitest
