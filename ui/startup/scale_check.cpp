// The window's size at the scales the environment asks for, against the sizes a player can use.
#include "ui/startup/scale_check.h"

#include <QStringList>

#include <cmath>
#include <optional>

#include "ui/window/layout.h"
#include "ui/window/menu_bar_style.h"

namespace ui {

namespace {

// Below its own size Qt 6.4 draws a window broken (a widget's fill as a black block, texts cut
// short, buttons gone), and at its own size the window already fits every screen; at four times
// its size it is 3448 x 2640, which still fits a 5K screen (5120 x 2880) whole, and four is as
// far as desktops' own scale settings go. The bounds hold for the product of every factor Qt
// multiplies the window by.
constexpr double kLeastFactor = 1;
constexpr double kMostFactor = 4;
// The client area's fonts have pixel sizes, but the menus and the boxes take the desktop's font,
// sized in points, so a forced font DPI scales their text alone. Qt's usual 96 dpi is the size
// the menu bar is laid out for, and the same one to four times it as the window is kept to:
// 1000 dpi gives a menu bar of 151 pixels, and menus taller than a screen.
constexpr int kUsualDpi = 96;
constexpr int kLeastDpi = kUsualDpi;
constexpr int kMostDpi = 4 * kUsualDpi;
// The window with its menu bar.
constexpr int kWindowWidth = layout::kClientWidth;
constexpr int kWindowHeight = layout::kClientHeight + kMenuBarHeight;

const QString kScaleFactor = QStringLiteral("QT_SCALE_FACTOR");
const QString kScreenFactors = QStringLiteral("QT_SCREEN_SCALE_FACTORS");
const QString kFontDpi = QStringLiteral("QT_FONT_DPI");

QString WindowSize(double factor) {
    return QStringLiteral("%1 x %2")
        .arg(std::round(kWindowWidth * factor), 0, 'f', 0)
        .arg(std::round(kWindowHeight * factor), 0, 'f', 0);
}

// A factor as Qt reads it; none for a value that is not a number, which Qt ignores.
std::optional<double> Factor(const QString& value) {
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    return isNumber ? std::optional(factor) : std::nullopt;
}

bool IsSize(double factor) {
    return std::isfinite(factor) && factor > 0;
}

QString Setting(const QProcessEnvironment& environment, const QString& name) {
    return name + u'=' + environment.value(name);
}

QString Refusal(const QString& settings, const QString& reason, const QString& advice) {
    return QStringLiteral("%1 cannot be used: %2; %3.").arg(settings, reason, advice);
}

// The factors a setting multiplies the window by, for a window whose size they make unusable.
QString FactorRefusal(const QStringList& settings, const QString& reason) {
    const QString advice =
        QStringLiteral("use %1 from %2 to %3 (a window of %4 to %5 pixels)")
            .arg(settings.size() == 1 ? QStringLiteral("a factor")
                                      : QStringLiteral("factors whose product is"))
            .arg(kLeastFactor)
            .arg(kMostFactor)
            .arg(WindowSize(kLeastFactor), WindowSize(kMostFactor));
    return Refusal(settings.join(QStringLiteral(" with ")), reason, advice);
}

QString SizeRefusal(const QStringList& settings, double factor) {
    // Factors above 0 multiply to infinity at most.
    return FactorRefusal(
        settings, std::isfinite(factor)
                      ? QStringLiteral("the window would be %1 pixels").arg(WindowSize(factor))
                      : QStringLiteral("the window would be larger than any screen"));
}

// Whether Qt turns a forced font DPI into a scale of the whole window: only while the player
// turned high-DPI scaling on, as the game turns it off otherwise. Qt reads the switch as a number
// and treats one that is not (empty, "abc") as unset.
bool DpiScalesTheWindow(const QProcessEnvironment& environment) {
    bool isNumber = false;
    const int scaling =
        environment.value(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING")).toInt(&isNumber, 0);
    return isNumber && scaling != 0;
}

}  // namespace

QString ScaleProblem(const QProcessEnvironment& environment) {
    // The settings that scale the window, and the product of their factors on a screen without
    // a factor of its own.
    QStringList settings;
    double factor = 1;
    if (const std::optional<double> global = Factor(environment.value(kScaleFactor))) {
        if (!IsSize(*global)) {
            return FactorRefusal({Setting(environment, kScaleFactor)},
                                 QStringLiteral("it is not a number above 0"));
        }
        settings.append(Setting(environment, kScaleFactor));
        factor = *global;
    }
    // Qt reads the DPI as an integer in C's notation (96, 0x60), as qEnvironmentVariableIntValue.
    bool dpiIsNumber = false;
    const int dpi = environment.value(kFontDpi).toInt(&dpiIsNumber, 0);
    if (dpiIsNumber && (dpi < kLeastDpi || dpi > kMostDpi)) {
        const QString reason =
            dpi > 0 ? QStringLiteral("the menus' and boxes' text would be %1 times its usual size")
                          .arg(static_cast<double>(dpi) / kUsualDpi, 0, 'g', 3)
                    : QStringLiteral("it is not a number above 0");
        return Refusal(Setting(environment, kFontDpi), reason,
                       QStringLiteral("use a font DPI from %1 to %2").arg(kLeastDpi).arg(kMostDpi));
    }
    if (dpiIsNumber && DpiScalesTheWindow(environment)) {
        settings.append(Setting(environment, kFontDpi));
        factor *= static_cast<double>(dpi) / kUsualDpi;
    }
    if (!(factor >= kLeastFactor && factor <= kMostFactor)) {
        return SizeRefusal(settings, factor);
    }
    // Every factor in the list counts, whichever screen it names: the screens, their names and
    // which of them the window opens on are not known before Qt starts.
    const QString screens = environment.value(kScreenFactors);
    for (const QString& entry : screens.split(u';', Qt::SkipEmptyParts)) {
        const std::optional<double> screen = Factor(entry.mid(entry.lastIndexOf(u'=') + 1));
        if (!screen) {
            continue;
        }
        const QStringList onScreen = settings + QStringList{Setting(environment, kScreenFactors)};
        if (!IsSize(*screen)) {
            return FactorRefusal(onScreen, QStringLiteral("%1 is not a number above 0").arg(entry));
        }
        if (const double product = factor * *screen;
            !(product >= kLeastFactor && product <= kMostFactor)) {
            return SizeRefusal(onScreen, product);
        }
    }
    return {};
}

}  // namespace ui
