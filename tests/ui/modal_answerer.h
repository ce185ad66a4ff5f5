// Answers the modal boxes the window opens during a test, and records what each one showed.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace uitest {

// What one message box showed when it was answered.
struct SeenBox {
    QString title;
    QString text;
    // The text of the label the box draws, and whether that label takes it as rich text (which
    // would swallow plain line breaks).
    QString shownText;
    bool shownAsRichText = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
};

// While running, looks for an active modal widget every few milliseconds. A message box is
// recorded and its OK button clicked. Anything else, a box without OK, or a box that does not go
// away is closed by force and logged as a problem, so a test fails instead of waiting forever.
class ModalAnswerer final : public QObject {
  public:
    explicit ModalAnswerer(QObject* parent = nullptr);

    void start();
    void stop();

    const QList<SeenBox>& seen() const { return seen_; }
    const QStringList& problems() const { return problems_; }

  private:
    void poll();
    void forceClose(QWidget* modal, const QString& why);

    QTimer timer_;
    QPointer<QWidget> current_;
    int pollsOnCurrent_ = 0;
    QList<SeenBox> seen_;
    QStringList problems_;
};

// The boxes one command opened, and anything the answerer had to force.
struct Answered {
    QList<SeenBox> boxes;
    QStringList problems;
};

// Runs `command` with an answerer watching.
Answered AnswerBoxes(const std::function<void()>& command);

}  // namespace uitest
