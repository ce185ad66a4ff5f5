// The client area's palette.
#include "ui/window/colours.h"

namespace ui {

QPalette GamePalette() {
    QPalette palette(QColor(240, 240, 240), QColor(240, 240, 240));
    // Only the Active and Inactive groups are set here, so disabled text keeps the colour that the
    // constructor derives from the two greys.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, Qt::black);
        palette.setColor(QPalette::Inactive, role, Qt::black);
    }
    palette.setColor(QPalette::Base, kCream);
    return palette;
}

}  // namespace ui
