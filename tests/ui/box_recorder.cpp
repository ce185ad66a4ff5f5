// Reading message boxes through the window's box runner, without their event loop.
#include "box_recorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "ui/window/tg.h"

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
    const QLabel& label = ShownTextLabel(box);
    seen.shownText = label.text();
    seen.shownAsRichText =
        label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return seen;
}

bool CommandsIdle() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto* game = qobject_cast<const TfTG*>(window);
        if (game != nullptr && !game->commandsIdle()) {
            return false;
        }
    }
    return true;
}

}  // namespace

const QLabel& ShownTextLabel(const QMessageBox& box) {
    QList<const QLabel*> shown;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            shown.append(label);
        }
    }
    if (shown.size() != 1) {
        qFatal("the box \"%s\" shows its text in %d labels", qPrintable(box.text()),
               static_cast<int>(shown.size()));
    }
    return *shown.front();
}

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
    // A command that opens a box is posted; its box belongs to this step all the same.
    if (!QTest::qWaitFor([] { return CommandsIdle(); })) {
        qFatal("a posted command never ran");
    }
    collecting = outer;
    return answered;
}

}  // namespace uitest
