// Painting and click handling of the window's components.
#include "ui/window/components.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <utility>

#include "ui/window/announcement_event.h"
#include "ui/window/colours.h"

namespace ui {

QString DisplayText(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QFont PixelFont(const QFont& base, int pixelHeight, bool bold) {
    QFont font = base;
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

FilledRect::FilledRect(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FilledRect::setFill(const QColor& fill) {
    if (fill == fill_) {
        return;
    }
    fill_ = fill;
    update();
}

// Two solid fills, outline colour then fill colour inset by a pixel, paint the same pixels as a
// pen-and-brush rectangle without the raster engine's outline stroking.
void FilledRect::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), kOutline);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), fill_);
}

StaticText::StaticText(QWidget* parent) : QWidget(parent) {}

void StaticText::setCaption(const QString& caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    update();
}

void StaticText::setChecked(bool checked) {
    if (checked == checked_) {
        return;
    }
    checked_ = checked;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void StaticText::setTextColour(const QColor& colour) {
    textColour_ = colour;
    update();
}

void StaticText::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(textColour_.isValid() ? textColour_ : palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

void StaticText::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void StaticText::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    event->accept();
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
    settle_.setSingleShot(true);
    settle_.setInterval(kSettle);
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (waiting_) {
            appear(*std::exchange(waiting_, std::nullopt));
        }
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Announcer::focusReturned);
}

void Announcer::announce(const QString& message) {
    if (!window()->isVisible()) {
        return;
    }
    hide();
    // A menu hands the keyboard back to its window only after its command has run: the window
    // is still the active one, but has no focus yet.
    if (window()->isActiveWindow() && QGuiApplication::focusWindow() != window()->windowHandle()) {
        waiting_ = message;
        return;
    }
    waiting_.reset();
    settle_.stop();
    appear(message);
}

void Announcer::withdraw() {
    waiting_.reset();
    settle_.stop();
    hide();
}

// Hidden and shown again, so that every message appears anew, even one that repeats the last,
// where Qt cannot announce it by itself.
void Announcer::appear(const QString& message) {
    if (PostAnnouncement(window(), message)) {
        return;
    }
    setAccessibleName(message);
    show();
}

// Wherever the focus went, the message waits no longer than it takes a screen reader to work
// through the focus change and the changes before it.
void Announcer::focusReturned() {
    if (waiting_) {
        settle_.start();
    }
}

Memo::Memo(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A text editor's sunken panel and 4-pixel document margin, the classic memo look; a framed
    // label would otherwise indent its text by half an "x" more.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setMargin(4);
    setIndent(0);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setPalette(GamePalette());
}

}  // namespace ui
