// The window's one information box, and the width its lines are laid out in.
#include "ui/window/message_box.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The label in which `box` shows its text, found by what it shows: the box's labels show its icon
// and its text. None if the box has no such label.
QLabel* TextLabel(const QMessageBox& box) {
    for (QLabel* label : box.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->pixmap().isNull() && label->text() == box.text()) {
            return label;
        }
    }
    return nullptr;
}

// Widens the box's text before Qt sizes the box as it is shown: the label's least width is its
// longest line, up to half the width of the screen the box opens on, and never more than the
// widest box Qt makes leaves for it. Qt then lays the box out at least that wide and wraps only
// longer lines.
class LineWidth final : public QObject {
  public:
    explicit LineWidth(QMessageBox* box) : QObject(box) { box->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            Fit(*static_cast<QMessageBox*>(watched));
        }
        return false;
    }

  private:
    static void Fit(QMessageBox& box) {
        QLabel* label = TextLabel(box);
        if (label == nullptr) {
            return;
        }
        const QFontMetricsF metrics(label->font());
        qreal longest = 0;
        for (const QString& line : label->text().split(u'\n')) {
            longest = std::max(longest, metrics.horizontalAdvance(line));
        }
        const int screenWidth = box.screen()->availableGeometry().width();
        const QMargins margins = label->contentsMargins();
        // What the label adds around its text: margins, frame and the indent before each line.
        const int around = margins.left() + margins.right() + 2 * label->margin() +
                           2 * label->frameWidth() + std::max(label->indent(), 0);
        // What the box lays out beside the label: its margins, the icon and the spacing.
        label->setMinimumWidth(0);
        label->setWordWrap(false);
        const int beside =
            box.layout()->totalMinimumSize().width() - label->minimumSizeHint().width();
        const int widest =
            std::min(screenWidth / 2, WidestMessageBox(*box.screen()) - beside - around);
        label->setMinimumWidth(
            static_cast<int>(std::ceil(std::min(longest, static_cast<qreal>(widest)))) + around);
    }
};

}  // namespace

int WidestMessageBox(const QScreen& screen) {
    const int screenWidth = screen.availableGeometry().width();
    return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
}

QMessageBox& InformationBox(QWidget& window, const QString& caption, const QString& text) {
    const QString name = QStringLiteral("InformationBox");
    auto* box = window.findChild<QMessageBox*>(name, Qt::FindDirectChildrenOnly);
    if (box == nullptr) {
        box = new QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok, &window);
        box->setObjectName(name);
        new LineWidth(box);
    } else {
        box->setWindowTitle(caption);
        box->setText(text);
    }
    return *box;
}

}  // namespace ui
