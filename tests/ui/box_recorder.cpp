// Reading message boxes through the window's box runner, without their event loop.
#include "box_recorder.h"

#include <QAbstractButton>
#include <QLabel>

#include "ui/tg.h"

namespace uitest {

namespace {

// Where AnswerBoxes collects; none while no command is being answered.
QList<SeenBox>* collecting = nullptr;

SeenBox Read(const QMessageBox& box) {
    SeenBox seen;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.icon = box.icon();
    for (QAbstractButton* button : box.buttons()) {
        seen.buttons.append(box.standardButton(button));
    }
    if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        seen.shownText = label->text();
        seen.shownAsRichText =
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    }
    return seen;
}

}  // namespace

void RecordBoxes(TfTG& window) {
    window.setBoxRunner([](QMessageBox& box) {
        if (collecting == nullptr) {
            qFatal("the window opened the box \"%s\" where no test step expected one",
                   qPrintable(box.text()));
        }
        collecting->append(Read(box));
    });
}

Answered AnswerBoxes(const std::function<void()>& command) {
    Answered answered;
    QList<SeenBox>* const outer = collecting;
    collecting = &answered.boxes;
    command();
    collecting = outer;
    return answered;
}

}  // namespace uitest
