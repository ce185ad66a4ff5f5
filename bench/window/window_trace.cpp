// Plays a fixed round on the offscreen platform and prints what assistive technology hears (every
// accessible event, in order, with the text or state it carries) and a hash of the window's
// picture after each step. Two builds that print the same trace show the same pixels and tell
// assistive technology the same things in the same order: bench/window/same_trace OLD NEW.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QApplication>
#include <QCryptographicHash>
#include <QImage>
#include <QMessageBox>
#include <QTest>

#include <cstdio>
#include <memory>

#include "puzzle/random_source.h"
#include "ui/window/tg.h"

namespace {

// The same seed must go into both builds being compared, since the random source that deals the
// puzzles is built from it.
constexpr uint32_t kSeed = 20260114;

// One line each, a text's own line breaks written as \n.
void Print(QString line) {
    // Escaping line breaks keeps each event or box text on one line, so two traces can be matched
    // line by line.
    std::printf("%s\n", qPrintable(line.replace(QLatin1Char('\n'), QStringLiteral("\\n"))));
}

QString Named(QObject* object) {
    return object != nullptr ? object->objectName() : QStringLiteral("?");
}

// Qt calls this handler while the event is being raised, so its line lands under the step that
// caused it. An event may have no interface, hence the null checks.
void Record(QAccessibleEvent* event) {
    QAccessibleInterface* accessible = event->accessibleInterface();
    QString detail;
    switch (event->type()) {
        case QAccessible::NameChanged:
            detail = accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
            break;
        case QAccessible::DescriptionChanged:
            detail = accessible != nullptr ? accessible->text(QAccessible::Description) : QString();
            break;
        case QAccessible::StateChanged: {
            const auto* change = static_cast<QAccessibleStateChangeEvent*>(event);
            // The first number tells only whether the checked flag changed; its new value comes
            // from the interface. A mark just removed on an enabled field would read "checked
            // changed 1, now 0, enabled 1".
            detail = QStringLiteral("checked changed %1, now %2, enabled %3")
                         .arg(change->changedStates().checked)
                         .arg(accessible != nullptr ? accessible->state().checked : 0)
                         .arg(accessible != nullptr ? !accessible->state().disabled : 0);
            break;
        }
        // Other event types carry no detail but are still printed, so their order counts too.
        default:
            break;
    }
    Print(QStringLiteral("  event 0x%1 %2 %3")
              .arg(static_cast<int>(event->type()), 4, 16, QLatin1Char('0'))
              .arg(Named(event->object()), detail));
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt drops accessible events while accessibility is inactive, and offscreen no assistive
    // technology switches it on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(Record);

    auto window = std::make_unique<TfTG>(std::make_unique<puzzle::ClockRandom>(kSeed));
    // Printing the text and returning at once lets Done finish without anyone answering the box.
    window->setBoxRunner([](QMessageBox& box) { Print(QStringLiteral("  box: ") + box.text()); });
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        return 1;
    }
    TfTG& w = *window;
    const auto step = [&w](const char* what, const std::function<void()>& run) {
        Print(QStringLiteral("step: %1").arg(QLatin1String(what)));
        run();
        // Queued work runs before the picture is taken, so its events and visible effects belong
        // to this step.
        QCoreApplication::processEvents();
        const QImage picture = w.grab().toImage();
        Print(QStringLiteral("  picture %1")
                  .arg(QString::fromLatin1(
                      QCryptographicHash::hash(
                          QByteArrayView(picture.constBits(), picture.sizeInBytes()),
                          QCryptographicHash::Sha1)
                          .toHex())));
    };
    step("opened", [] {});
    step("mark (0, 0), (2, 3), (4, 4)", [&w] {
        w.laGrid00Click();
        w.laGrid23Click();
        w.laGrid44Click();
    });
    step("unmark (2, 3)", [&w] { w.laGrid23Click(); });
    step("Done", [&w] { w.btDoneClick(); });
    step("Show", [&w] { w.btShowClick(); });
    step("4 x 4, New", [&w] {
        w.mOptionsSize4Click();
        w.mPuzzleNewClick();
    });
    step("included, New", [&w] {
        w.mOptionsSelectionIncludedClick();
        w.mPuzzleNewClick();
    });
    // A 4 x 4 deal has rows and columns 0 to 3, so (3, 3) is its last field and (5, 5) lies
    // outside it.
    step("mark (3, 3), (0, 1), hidden (5, 5)", [&w] {
        w.laGrid33Click();
        w.laGrid01Click();
        w.laGrid55Click();
    });
    // Leaving out New separates what the options change by themselves from what the next deal
    // changes.
    step("excluded, 6 x 6, no New", [&w] {
        w.mOptionsSelectionExcludedClick();
        w.mOptionsSize6Click();
    });
    step("New", [&w] { w.mPuzzleNewClick(); });
    step("mark (5, 5), Done, Show", [&w] {
        w.laGrid55Click();
        w.btDoneClick();
        w.btShowClick();
    });
    step("5 x 5, New, Done", [&w] {
        w.mOptionsSize5Click();
        w.mPuzzleNewClick();
        w.btDoneClick();
    });
    // The window is destroyed after this, when main returns, so events from its teardown stay out
    // of the trace.
    QAccessible::installUpdateHandler(nullptr);
    return 0;
}
