// Putting the announcements together from the game value, and speaking them.
#include "ui/window/announcements.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QWindow>
#include <QtGlobal>

#include <cstdlib>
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

QString ToggleMessage(const puzzle::PuzzleState& state, int row, int column) {
    const QString name =
        FieldNamePattern(row, column).arg(QString::number(std::abs(state.Numbers[row][column])));
    return DisplayText(texts::kToggleAnnouncement)
        .arg(name, DisplayText(texts::MarkWord(state.FieldColours[row][column])));
}

QString ShowOfferedMessage() {
    return DisplayText(texts::kShowOfferedAnnouncement);
}

QString RevealMessage(const puzzle::PuzzleState& state) {
    int marked = 0;
    for (int r = 0; r < state.PuzzleSize; ++r) {
        for (int c = 0; c < state.PuzzleSize; ++c) {
            marked += state.FieldColours[r][c] != puzzle::FieldColour::White ? 1 : 0;
        }
    }
    // Every mark is in the puzzle's own mode, whose word is its mark word.
    return DisplayText(texts::kRevealAnnouncement)
        .arg(QString::number(marked), DisplayText(state.PuzzleSelection));
}

QString NewPuzzleMessage(const puzzle::PuzzleState& state) {
    return DisplayText(texts::kNewPuzzleAnnouncement)
        .arg(QString::number(state.PuzzleSize), DisplayText(state.PuzzleSelection));
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
    for (QTimer* timer : {&afterKeyboard_, &longestHold_}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &Announcer::SpeakHeld);
    }
    afterKeyboard_.setInterval(kAfterKeyboardReturns);
    longestHold_.setInterval(kLongestHold);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Announcer::KeyboardMoved);
}

void Announcer::announce(const QString& message) {
    if (!window()->isVisible()) {
        return;
    }
    // A menu hands the keyboard back to its window only after its command has run: the window
    // is still the active one, but has no focus yet.
    if (window()->isActiveWindow() && QGuiApplication::focusWindow() != window()->windowHandle()) {
        withdraw();
        held_ = message;
        longestHold_.start();
        return;
    }
    held_.reset();
    afterKeyboard_.stop();
    longestHold_.stop();
    Speak(message);
}

void Announcer::withdraw(Next next) {
    held_.reset();
    afterKeyboard_.stop();
    longestHold_.stop();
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

// Every message appears anew, even one that repeats the last. Before Qt 6.8 the widget's
// appearing is the only route.
void Announcer::Speak(const QString& message) {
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

void Announcer::SpeakHeld() {
    afterKeyboard_.stop();
    longestHold_.stop();
    if (const std::optional<QString> message = std::exchange(held_, std::nullopt)) {
        Speak(*message);
    }
}

// Wherever the keyboard went, the message waits no longer than it takes a screen reader to work
// through the focus change and the changes before it.
void Announcer::KeyboardMoved() {
    if (held_) {
        afterKeyboard_.start();
    }
}

}  // namespace ui
