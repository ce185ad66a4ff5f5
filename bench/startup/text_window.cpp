// The text floor: the bare window, plus every text the game shows at start-up drawn in the
// game's three fonts at the game's places.
//
// What the game costs above this floor is its structure (widgets, menus, the puzzle); what this
// floor costs above the bare window is text, which no window that shows these texts avoids.
#include <QApplication>
#include <QMainWindow>
#include <QPainter>

#include "bare_main_window.h"
#include "puzzle/puzzle_state.h"
#include "ui/window/colours.h"
#include "ui/window/components.h"
#include "ui/window/layout.h"
#include "ui/window/texts.h"

namespace {

// A memo's text starts inside its one-pixel frame and four-pixel margin.
constexpr int kMemoInset = 5;

QRect Inside(layout::Rect rect, int inset) {
    return ui::ToQRect(rect).adjusted(inset, inset, -inset, -inset);
}

// One widget over the client area that draws the game's texts where the game's components would.
class Texts final : public QWidget {
  public:
    explicit Texts(QWidget* parent) : QWidget(parent) {
        setFont(ui::PixelFont(font(), layout::kDefaultFontHeight, false));
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        // The menu titles, in the window's font as the menu bar draws them.
        painter.setFont(parentWidget()->font());
        painter.drawText(QRect(0, layout::kTitle.top, layout::kTitle.left, layout::kTitle.height),
                         Qt::AlignHCenter,
                         ui::DisplayText(texts::kMenuPuzzle) + u' ' +
                             ui::DisplayText(texts::kMenuOptions) + u' ' +
                             ui::DisplayText(texts::kMenuHelp));

        painter.setFont(ui::PixelFont(font(), layout::kTitleFontHeight, true));
        painter.drawText(ui::ToQRect(layout::kTitle), kCaption, ui::DisplayText(texts::kTitle));

        painter.setFont(font());
        painter.drawText(Inside(layout::kRules, kMemoInset), kMemo, ui::DisplayText(texts::kRules));
        const puzzle::PuzzleState opening;
        painter.drawText(Inside(layout::kHelp, kMemoInset), kMemo,
                         ui::DisplayText(texts::HelpText(opening.SelectionOption)));
        painter.drawText(ui::ToQRect(layout::kDone), Qt::AlignCenter,
                         ui::DisplayText(texts::kDone));
        painter.drawText(ui::ToQRect(layout::kShow), Qt::AlignCenter,
                         ui::DisplayText(texts::kShow));

        // Numbers 1 to 9 and two-digit sums, as a deal of the opening size shows them.
        painter.setFont(ui::PixelFont(font(), layout::kNumberFontHeight, true));
        const int size = opening.SizeOption;
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                painter.drawText(ui::ToQRect(layout::NumberRect(r, c)), kCaption,
                                 QString::number(1 + (r * size + c * 4) % 9));
            }
        }
        painter.setPen(ui::kSumBlue);
        for (int line = 0; line < 2; ++line) {
            for (int k = 0; k < size; ++k) {
                painter.drawText(ui::ToQRect(layout::SumRect(line, k)), kCaption,
                                 QString::number(10 + 7 * k + 3 * line));
            }
        }
    }

  private:
    static constexpr int kCaption = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;
    static constexpr int kMemo = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    bench::BuildBareWindow(window);
    window.setCentralWidget(new Texts(&window));
    window.show();
    return app.exec();
}
