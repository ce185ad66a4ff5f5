// Painting and click handling of the window's components.
#include "ui/window/components.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOption>
#include <QWindow>

#include <utility>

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
        const QScopedValueRollback stamp(stamp_, StampOf(*event));
        emit clicked();
    }
    event->accept();
}

EventStamp StampOf(const QInputEvent& event) {
    if (event.timestamp() == 0) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(event.timestamp());
}

// A button clicks inside its handlers of these events (Space on release, Return on press).
void PushButton::mouseReleaseEvent(QMouseEvent* event) {
    const QScopedValueRollback stamp(stamp_, StampOf(*event));
    QPushButton::mouseReleaseEvent(event);
}
void PushButton::keyPressEvent(QKeyEvent* event) {
    const QScopedValueRollback stamp(stamp_, StampOf(*event));
    QPushButton::keyPressEvent(event);
}
void PushButton::keyReleaseEvent(QKeyEvent* event) {
    const QScopedValueRollback stamp(stamp_, StampOf(*event));
    QPushButton::keyReleaseEvent(event);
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

// A label that can take the keyboard costs the start-up half a MiB (of Qt's code, which it runs
// before the window shows), so the memo becomes selectable only when the mouse first comes.
void Memo::enterEvent(QEnterEvent* event) {
    if (!textInteractionFlags().testFlag(Qt::TextSelectableByMouse)) {
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setFocusPolicy(Qt::ClickFocus);
        setCursor(Qt::IBeamCursor);
    }
    QLabel::enterEvent(event);
}

// With nothing selected the text is drawn as a label without selectable text draws it. Qt's text
// document clips its text to the text's rectangle, which cuts the edge of the first glyph of a
// line ("T") by a column of pixels.
void Memo::paintEvent(QPaintEvent* event) {
    if (hasSelectedText()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    const QRect textRect =
        contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const int flags =
        static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()).toInt() |
                         Qt::TextWordWrap | Qt::TextForceLeftToRight);
    style()->drawItemText(&painter, textRect, flags, option.palette, isEnabled(), text(),
                          foregroundRole());
}

// The words of Qt's own text menus, in Qt's translation where one is loaded.
void Memo::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy =
        menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this,
                        [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(hasSelectedText());
    menu->addSeparator();
    QAction* all =
        menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                        [this] { setSelection(0, static_cast<int>(text().size())); });
    all->setShortcut(QKeySequence::SelectAll);
    menu->popup(event->globalPos());
    event->accept();
}

}  // namespace ui
