// The thin layer of components the window is built from: filled rectangles, clickable static
// texts and read-only memos, placed at fixed positions.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>
#include <string_view>

#include "ui/window/layout.h"

class QInputEvent;
class QPainter;

namespace ui {

// When the platform says an input event was made, in its own milliseconds; nothing where it gives
// no time (0, as for events that programs make up).
using EventStamp = std::optional<std::chrono::milliseconds>;
EventStamp StampOf(const QInputEvent& event);

// A game text as Qt shows it: CR LF pairs become single line breaks.
QString DisplayText(std::string_view text);

// A square filled with one colour and framed by a thin black outline.
class FilledRect final : public QWidget {
  public:
    explicit FilledRect(QWidget* parent);

    QColor fill() const { return fill_; }
    void setFill(const QColor& fill);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_{Qt::white};
};

// A caption drawn centred at the top of its box over a transparent background. It reports a
// click when the mouse button is released inside it after being pressed there.
class StaticText final : public QWidget {
    Q_OBJECT
  public:
    explicit StaticText(QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setTextColour(const QColor& colour);

    // A pressable text offers assistive technology a press action that acts as a click.
    bool isPressable() const { return pressable_; }
    void setPressable(bool pressable) { pressable_ = pressable; }
    void press() { emit clicked(); }
    // While a click is reported: its release's stamp, or nothing for an assistive press.
    EventStamp stamp() const { return stamp_; }

    // A field's number is checked while its field is marked: assistive technology reads the mark
    // from this state, and hears of each change once the new state is in place.
    bool isChecked() const { return checked_; }
    void setChecked(bool checked);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString caption_;
    QColor textColour_;
    bool pressable_ = false;
    bool pressed_ = false;
    bool checked_ = false;
    EventStamp stamp_;
};

// A read-only memo on a cream background that wraps at its width and shows no scroll bars. Its
// text can be selected with the mouse and copied (Ctrl+C, or Copy in its context menu), and the
// mouse shows the I-beam over it; a click gives it the keyboard, but Tab never does. A
// word-wrapping label draws the plain text straight from its string, without the scroll area a
// text editor would build for it at start-up; it becomes selectable, and Qt lays the text out as a
// document, only once the mouse first comes over it.
class Memo final : public QLabel {
  public:
    explicit Memo(QWidget* parent);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Copy and Select All. Qt 6.4's label offers no menu of its own for plain text.
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The window's client area. To assistive technology it holds only what a player can perceive:
// its shown components, without the squares, whose mark the field's number carries.
class ClientArea final : public QWidget {
    Q_OBJECT
  public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) {}
};

// A push button that tells an assistive press apart from a click: the press must be answered at
// once, so the window hands its command on without waiting for it, instead of Qt's animated click
// a tenth of a second later, which a later command could overtake.
class PushButton final : public QPushButton {
    Q_OBJECT
  public:
    explicit PushButton(QWidget* parent) : QPushButton(parent) {}
    void pressAssistively() { emit pressedAssistively(); }
    // While a click is reported: the stamp of the mouse or key event that made it.
    EventStamp stamp() const { return stamp_; }

  signals:
    void pressedAssistively();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    EventStamp stamp_;
};

// A place of the layout as Qt takes it.
constexpr QRect ToQRect(layout::Rect rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

// Creates a child widget with its component name and its place in the parent's client area.
template <typename Component>
Component* Place(QWidget* parent, const char* name, QRect geometry) {
    auto* component = new Component(parent);
    component->setObjectName(QString::fromLatin1(name));
    component->setGeometry(geometry);
    return component;
}

// A font of the given pixel height, bold where asked.
QFont PixelFont(const QFont& base, int pixelHeight, bool bold);

}  // namespace ui
