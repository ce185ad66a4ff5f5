// Polling for modal boxes and answering them.
#include "modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>

namespace uitest {

namespace {

// With the limit below, a box gets about 400 x 5 ms = 2 seconds to react before it is forced shut.
constexpr int kPollMilliseconds = 5;
// A box still open after this many polls did not react to its OK button.
constexpr int kPollsBeforeForcing = 400;

SeenBox Record(const QMessageBox& box) {
    SeenBox seen;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.icon = box.icon();
    for (QAbstractButton* button : box.buttons()) {
        seen.buttons.append(box.standardButton(button));
    }
    // Looks up the label by the object name Qt gives it inside the box. If it is not found,
    // shownText stays empty.
    if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        seen.shownText = label->text();
        seen.shownAsRichText =
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    }
    return seen;
}

}  // namespace

ModalAnswerer::ModalAnswerer(QObject* parent) : QObject(parent) {
    timer_.setInterval(kPollMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
}

void ModalAnswerer::start() {
    timer_.start();
}

void ModalAnswerer::stop() {
    timer_.stop();
}

void ModalAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        // Forgetting the last box makes the next one count as new, even if it is created at the
        // same address.
        current_ = nullptr;
        return;
    }
    if (modal != current_) {
        current_ = modal;
        pollsOnCurrent_ = 0;
    }
    ++pollsOnCurrent_;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        forceClose(modal, QStringLiteral("a modal %1 that is no message box")
                              .arg(QString::fromLatin1(modal->metaObject()->className())));
        return;
    }
    // Recorded on the first poll only and before OK is clicked, so a box that stays open for
    // several polls is listed once.
    if (pollsOnCurrent_ == 1) {
        seen_.append(Record(*box));
    }
    if (pollsOnCurrent_ > kPollsBeforeForcing) {
        forceClose(box, QStringLiteral("the box \"%1\" stayed open after OK").arg(box->text()));
        return;
    }
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok == nullptr) {
        forceClose(box, QStringLiteral("the box \"%1\" has no OK button").arg(box->text()));
        return;
    }
    // The timer fires inside the box's own event loop, so this click is what lets the blocked
    // command continue.
    ok->click();
}

void ModalAnswerer::forceClose(QWidget* modal, const QString& why) {
    problems_.append(why);
    // Rejecting ends a dialog's event loop with a result; other widgets can only be closed.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

Answered AnswerBoxes(const std::function<void()>& command) {
    ModalAnswerer answerer;
    // Must run before the command, which does not return while a modal box waits. Boxes opened
    // after the command returns are not answered.
    answerer.start();
    command();
    answerer.stop();
    return {answerer.seen(), answerer.problems()};
}

}  // namespace uitest
