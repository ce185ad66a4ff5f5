// Qt's own announcement to assistive technology, where the Qt in use has one.
#pragma once

class QObject;
class QString;

namespace ui {

// Asks assistive technology to speak `message` on behalf of `source`, through Qt's announcement
// event (Qt 6.8 and later), which a screen reader speaks as it comes, whatever has the focus.
// Returns false, having done nothing, where this Qt has no such event.
bool PostAnnouncement(QObject* source, const QString& message);

}  // namespace ui
