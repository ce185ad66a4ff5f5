// The start-up floor: the game's texts alone, drawn in its fonts, with its menu bar and buttons.
//
// Every text the game shows at start-up is drawn onto one widget of its window's size, so its
// start-up cost is as low as the game's can go without changing what the player sees.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

#include "puzzle/puzzle_state.h"
#include "ui/colours.h"
#include "ui/components.h"
#include "ui/texts.h"

namespace {

// Every text of the client area, at the places and in the fonts the game draws them.
class Texts final : public QWidget {
  public:
    explicit Texts(QWidget* parent) : QWidget(parent) { setFont(ui::PixelFont(font(), 17, false)); }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setFont(ui::PixelFont(font(), 20, true));
        painter.drawText(QRect(249, 10, 406, 30), Qt::AlignHCenter, ui::DisplayText(texts::kTitle));
        painter.setFont(font());
        painter.drawText(QRect(11, 56, 840, 143), Qt::TextWordWrap, ui::DisplayText(texts::kRules));
        painter.drawText(QRect(445, 277, 406, 235), Qt::TextWordWrap,
                         ui::DisplayText(texts::HelpText(puzzle::kExcluded)));
        painter.setFont(ui::PixelFont(font(), 25, true));
        const QString digits = QStringLiteral("3719528461937285164937258");
        for (int i = 0; i < 25; ++i) {
            const QRect number(56 + 60 * (i % 5), 282 + 60 * (i / 5), 60, 40);
            painter.drawText(number, Qt::AlignHCenter, digits.mid(i, 1));
        }
        painter.setPen(ui::kSumBlue);
        for (int k = 0; k < 5; ++k) {
            painter.drawText(QRect(6, 282 + 60 * k, 40, 40), Qt::AlignHCenter,
                             QString::number(11 + 3 * k));
            painter.drawText(QRect(56 + 60 * k, 224, 60, 40), Qt::AlignHCenter,
                             QString::number(25 - 2 * k));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(ui::DisplayText(texts::kWindowCaption));
    for (const std::string_view menu :
         {texts::kMenuPuzzle, texts::kMenuOptions, texts::kMenuHelp}) {
        window.menuBar()->addMenu(ui::DisplayText(menu))->addAction(QStringLiteral("-"));
    }
    auto* client = new Texts(&window);
    window.setCentralWidget(client);
    auto* done = new QPushButton(ui::DisplayText(texts::kDone), client);
    done->setGeometry(762, 560, 94, 31);
    auto* show = new QPushButton(ui::DisplayText(texts::kShow), client);
    show->setGeometry(762, 601, 94, 31);
    show->setEnabled(false);
    window.resize(862, 635 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
