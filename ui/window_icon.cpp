// The window icon, from the desktop's theme or built in.
#include "ui/window_icon.h"

#include <QDirIterator>
#include <QSize>
#include <QString>

namespace ui {

namespace {

// The X11 plugin stops adding sizes to the window's icon once one is too large for the property,
// leaving out the rest, the small ones among them; task bars and switchers show no larger one.
constexpr int kLargestWindowIcon = 128;

}  // namespace

QIcon WindowIcon() {
    const QIcon themed = QIcon::fromTheme(QStringLiteral(TALLYGRID_APP_ID));
    QIcon icon;
    if (themed.isNull()) {
        QDirIterator files(QStringLiteral(":/icons"), {QStringLiteral(TALLYGRID_APP_ID ".png")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            icon.addFile(files.next());
        }
        return icon;
    }
    for (const QSize& size : themed.availableSizes()) {
        if (size.width() <= kLargestWindowIcon) {
            icon.addPixmap(themed.pixmap(size));
        }
    }
    // A copy that lists no fixed size (a scalable one, say) is left for Qt to size.
    return icon.isNull() ? themed : icon;
}

}  // namespace ui
