// The window icon, built into the program as ready pixels.
#include "ui/startup/window_icon.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdint>

namespace ui {

namespace {

// One size of the icon: `side` × `side` premultiplied ARGB32 pixels.
struct IconPixels {
    int side;
    const std::uint32_t* pixels;
};

// kIconSizes, generated from data/icons at build time. The X11 plugin stops adding sizes to the
// window's icon once one is too large for the property, leaving out the rest, the small ones
// among them, so the table ends at 128 pixels, more than task bars and switchers show.
#include "window_icon_pixels.inc"

}  // namespace

QIcon WindowIcon() {
    QIcon icon;
    for (const IconPixels& size : kIconSizes) {
        // The image borrows the stored pixels; the pixmap takes its own copy.
        const QImage image(reinterpret_cast<const uchar*>(size.pixels), size.side, size.side,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void InstallWindowIcon(QWidget& window) {
    // An application icon set before the window exists is sent twice as Qt makes the window
    // (for the platform window, then again for the widget); once it exists, the change is sent
    // to it once. Message boxes made later take the same icon.
    window.winId();
    QApplication::setWindowIcon(WindowIcon());
}

}  // namespace ui
