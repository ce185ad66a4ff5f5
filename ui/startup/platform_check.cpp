// The display check: the platform Qt will choose, and whether it has a desktop session to use.
#include "ui/startup/platform_check.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace ui {

namespace {

const QString kX11Variable = QStringLiteral("DISPLAY");
const QString kWaylandVariable = QStringLiteral("WAYLAND_DISPLAY");

// Qt takes its own options with one dash or two.
bool IsQtOption(const QString& argument, QLatin1StringView name) {
    const QStringView option = argument.startsWith(QLatin1StringView("--"))
                                   ? QStringView(argument).sliced(1)
                                   : QStringView(argument);
    return option.size() == name.size() + 1 && option.startsWith(u'-') && option.sliced(1) == name;
}

// Qt's own options that take the next argument as their value, so that a value is never read as
// an option; the last three only while the platform read so far is xcb.
bool TakesValue(const QString& argument, bool xcb) {
    static constexpr std::array<QLatin1StringView, 6> kAlways = {
        QLatin1StringView("platformpluginpath"), QLatin1StringView("platform"),
        QLatin1StringView("platformtheme"),      QLatin1StringView("qwindowgeometry"),
        QLatin1StringView("qwindowtitle"),       QLatin1StringView("qwindowicon")};
    static constexpr std::array<QLatin1StringView, 3> kOnX11 = {
        QLatin1StringView("geometry"), QLatin1StringView("title"), QLatin1StringView("icon")};
    const auto matches = [&argument](QLatin1StringView name) { return IsQtOption(argument, name); };
    return std::ranges::any_of(kAlways, matches) || (xcb && std::ranges::any_of(kOnX11, matches));
}

// The list Qt 6 builds when nothing was chosen: Wayland first in a Wayland session, then xcb.
QString QtDefault(const QProcessEnvironment& environment) {
    const bool waylandSession =
        environment.contains(kWaylandVariable) ||
        environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1StringView("wayland");
    return waylandSession ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
}

bool IsSetAndNotEmpty(const QProcessEnvironment& environment, const QString& name) {
    return !environment.value(name).isEmpty();
}

bool HasX11Display(const QStringList& arguments, const QProcessEnvironment& environment) {
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (IsQtOption(arguments[i], QLatin1StringView("display"))) {
            return true;
        }
    }
    return IsSetAndNotEmpty(environment, kX11Variable);
}

// A Wayland client without WAYLAND_DISPLAY tries the compositor's usual socket.
bool HasWaylandDisplay(const QProcessEnvironment& environment) {
    if (IsSetAndNotEmpty(environment, kWaylandVariable)) {
        return true;
    }
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/wayland-0"));
}

// The platform names in a choice, as Qt reads them: fallbacks split at ';', options after ':'
// dropped, empty parts skipped (so ":xcb" is xcb), lower-cased.
QStringList PlatformNames(const QString& choice) {
    QStringList names;
    for (const QString& candidate : choice.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = candidate.split(u':', Qt::SkipEmptyParts);
        if (!parts.isEmpty()) {
            names.append(parts.first().toLower());
        }
    }
    names.removeDuplicates();
    return names;
}

QString Missing(const QProcessEnvironment& environment, const QString& name) {
    return name + (environment.contains(name) ? QStringLiteral(" is empty")
                                              : QStringLiteral(" is not set"));
}

}  // namespace

QString ChosenPlatform(const QStringList& arguments, const QProcessEnvironment& environment) {
    QString chosen = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    const QString qtDefault = QtDefault(environment);
    // The last argument has no value after it, so only those before it can choose.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString& read = chosen.isEmpty() ? qtDefault : chosen;
        if (!TakesValue(arguments[i], read.startsWith(QLatin1StringView("xcb")))) {
            continue;
        }
        const QString& option = arguments[i++];
        if (IsQtOption(option, QLatin1StringView("platform"))) {
            chosen = arguments[i];
        }
    }
    return chosen;
}

QString DefaultPlatform(const QStringList& arguments, const QProcessEnvironment& environment) {
    const bool useX11 = ChosenPlatform(arguments, environment).isEmpty() &&
                        IsSetAndNotEmpty(environment, kX11Variable);
    return useX11 ? QStringLiteral("xcb") : QString();
}

QString DisplayProblem(const QStringList& arguments, const QProcessEnvironment& environment) {
    const QString chosen = ChosenPlatform(arguments, environment);
    if (chosen.isEmpty()) {
        if (HasX11Display(arguments, environment) ||
            (QtDefault(environment).startsWith(QLatin1StringView("wayland")) &&
             HasWaylandDisplay(environment))) {
            return {};
        }
        return QStringLiteral(
            "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start Tally Grid "
            "from a desktop session.");
    }
    QStringList needs;
    for (const QString& name : PlatformNames(chosen)) {
        if (name == QLatin1StringView("xcb") && !HasX11Display(arguments, environment)) {
            needs.append(QStringLiteral("the %1 platform needs an X display (%2)")
                             .arg(name, Missing(environment, kX11Variable)));
        } else if (name.startsWith(QLatin1StringView("wayland")) &&
                   !HasWaylandDisplay(environment)) {
            needs.append(QStringLiteral("the %1 platform needs a Wayland display (%2)")
                             .arg(name, Missing(environment, kWaylandVariable)));
        } else {
            return {};
        }
    }
    if (needs.isEmpty()) {
        // Nothing but separators: Qt finds no platform in it and says so itself.
        return {};
    }
    return QStringLiteral("no display found: %1; start Tally Grid from a desktop session.")
        .arg(needs.join(QStringLiteral("; ")));
}

}  // namespace ui
