// Finding, driving and reading back the game window's components.
#include "window_probe.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "box_recorder.h"
#include "puzzle/random_source.h"
#include "ui/components.h"
#include "ui/repeat_filter.h"

namespace uitest {

namespace {

// Looks a component up by name and kind; a test cannot go on without it.
template <typename T>
T* Need(const TfTG& window, const QString& name) {
    T* found = dynamic_cast<T*>(window.findChild<QObject*>(name));
    if (found == nullptr) {
        qFatal("the window has no component %s of the expected kind", qPrintable(name));
    }
    return found;
}

}  // namespace

void SpaceClicksApart(TfTG& window) {
    auto now = std::chrono::steady_clock::time_point{};
    window.findChild<ui::RepeatFilter*>()->setClock([now]() mutable {
        now += std::chrono::seconds(1);
        return now;
    });
}

std::unique_ptr<TfTG> OpenWindow(uint32_t seed) {
    auto window = std::make_unique<TfTG>(std::make_unique<puzzle::ClockRandom>(seed));
    SpaceClicksApart(*window);
    RecordBoxes(*window);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        qFatal("the game window was never exposed");
    }
    return window;
}

QString IndexedName(const char* prefix, int first, int second) {
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(first).arg(second);
}

QWidget* Component(const TfTG& window, const QString& name) {
    return Need<QWidget>(window, name);
}

QWidget* Client(const TfTG& window) {
    return Need<QWidget>(window, QStringLiteral("fTGClient"));
}

ui::FilledRect* Square(const TfTG& window, int row, int column) {
    return Need<ui::FilledRect>(window, IndexedName("shGrid", row, column));
}

ui::StaticText* Number(const TfTG& window, int row, int column) {
    return Need<ui::StaticText>(window, IndexedName("laGrid", row, column));
}

ui::StaticText* Sum(const TfTG& window, int line, int k) {
    return Need<ui::StaticText>(window, IndexedName("laSum", line, k));
}

ui::Memo* Memo(const TfTG& window, const char* name) {
    return Need<ui::Memo>(window, QString::fromLatin1(name));
}

QPushButton* Button(const TfTG& window, const char* name) {
    return Need<QPushButton>(window, QString::fromLatin1(name));
}

QAction* Action(const TfTG& window, const QString& name) {
    return Need<QAction>(window, name);
}

void DealPuzzle(TfTG& window, int size, std::string_view mode) {
    Action(window, QStringLiteral("mOptionsSize%1").arg(size))->trigger();
    Action(window, mode == puzzle::kExcluded ? QStringLiteral("mOptionsSelectionExcluded")
                                             : QStringLiteral("mOptionsSelectionIncluded"))
        ->trigger();
    Action(window, QStringLiteral("mPuzzleNew"))->trigger();
}

void ClickNumber(const TfTG& window, int row, int column) {
    ui::StaticText* number = Number(window, row, column);
    QTest::mouseClick(number, Qt::LeftButton, {}, number->rect().center());
}

void ClickClientAt(const TfTG& window, QPoint clientPoint) {
    const QPoint windowPoint = Client(window)->mapTo(&window, clientPoint);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, windowPoint);
}

QString GridShownMismatch(const TfTG& window, int n) {
    for (int r = 0; r < puzzle::kMaxSize; ++r) {
        for (int c = 0; c < puzzle::kMaxSize; ++c) {
            const bool expected = r < n && c < n;
            for (QWidget* part : {static_cast<QWidget*>(Square(window, r, c)),
                                  static_cast<QWidget*>(Number(window, r, c))}) {
                if (part->isVisible() != expected) {
                    return QStringLiteral("%1 visible %2 in a %3 x %3 puzzle")
                        .arg(part->objectName())
                        .arg(part->isVisible())
                        .arg(n);
                }
            }
        }
    }
    for (int line = 0; line < 2; ++line) {
        for (int k = 0; k < puzzle::kMaxSize; ++k) {
            const ui::StaticText* sum = Sum(window, line, k);
            if (sum->isVisible() != (k < n)) {
                return QStringLiteral("%1 visible %2 in a %3 x %3 puzzle")
                    .arg(sum->objectName())
                    .arg(sum->isVisible())
                    .arg(n);
            }
        }
    }
    return {};
}

QString MarksMismatch(const TfTG& window, const puzzle::Grid<puzzle::FieldColour>& marks) {
    const QImage image = GrabClient(window);
    const int n = window.state().PuzzleSize;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const QColor want = MarkFill(marks[r][c]);
            const ui::FilledRect* square = Square(window, r, c);
            // A point in the band above the number, clear of the digit and the outline.
            const QColor painted = PixelAt(image, square->geometry().topLeft() + QPoint(6, 6));
            if (window.state().FieldColours[r][c] != marks[r][c] || square->fill() != want ||
                painted != want) {
                return QStringLiteral("field (%1, %2) filled %3, painted %4, wanted %5")
                    .arg(r)
                    .arg(c)
                    .arg(square->fill().name(), painted.name(), want.name());
            }
        }
    }
    return {};
}

puzzle::Grid<puzzle::FieldColour> SolutionMarks(const puzzle::PuzzleState& state) {
    const bool excluded = state.PuzzleSelection == puzzle::kExcluded;
    const puzzle::FieldColour mark =
        excluded ? puzzle::FieldColour::Red : puzzle::FieldColour::Lime;
    puzzle::Grid<puzzle::FieldColour> marks{};
    for (int r = 0; r < state.PuzzleSize; ++r) {
        for (int c = 0; c < state.PuzzleSize; ++c) {
            // Excluded mode marks what the solution leaves out, included mode what it keeps.
            const bool kept = state.Numbers[r][c] > 0;
            marks[r][c] = kept == excluded ? puzzle::FieldColour::White : mark;
        }
    }
    return marks;
}

ShownPuzzle ReadShownPuzzle(const TfTG& window) {
    const auto value = [](const ui::StaticText* label) {
        bool ok = false;
        const int number = label->caption().toInt(&ok);
        return ok ? number : -1;
    };
    ShownPuzzle shown;
    while (shown.size < puzzle::kMaxSize && Sum(window, 0, shown.size)->isVisible()) {
        ++shown.size;
    }
    for (int r = 0; r < shown.size; ++r) {
        for (int c = 0; c < shown.size; ++c) {
            shown.numbers[r][c] = value(Number(window, r, c));
        }
    }
    for (int line = 0; line < 2; ++line) {
        for (int k = 0; k < shown.size; ++k) {
            shown.sums[line][k] = value(Sum(window, line, k));
        }
    }
    return shown;
}

bool SolvedBy(const ShownPuzzle& shown, const puzzle::Grid<puzzle::FieldColour>& marks,
              bool excluded) {
    puzzle::LineValues kept{};
    for (int r = 0; r < shown.size; ++r) {
        for (int c = 0; c < shown.size; ++c) {
            const bool marked = marks[r][c] != puzzle::FieldColour::White;
            if (marked != excluded) {
                kept[0][r] += shown.numbers[r][c];
                kept[1][c] += shown.numbers[r][c];
            }
        }
    }
    return kept == shown.sums;
}

QColor MarkFill(puzzle::FieldColour colour) {
    switch (colour) {
        case puzzle::FieldColour::Red:
            return {255, 0, 0};
        case puzzle::FieldColour::Lime:
            return {0, 255, 0};
        case puzzle::FieldColour::White:
            break;
    }
    return {255, 255, 255};
}

QString LfText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QImage GrabClient(const TfTG& window) {
    return Client(window)->grab().toImage();
}

QColor PixelAt(const QImage& image, QPoint clientPoint) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor((QPointF(clientPoint) * ratio).toPoint());
}

bool AnyPixel(const QImage& image, QRect clientRect, const std::function<bool(QColor)>& test) {
    for (int y = clientRect.top(); y <= clientRect.bottom(); ++y) {
        for (int x = clientRect.left(); x <= clientRect.right(); ++x) {
            if (test(PixelAt(image, {x, y}))) {
                return true;
            }
        }
    }
    return false;
}

bool AllPixels(const QImage& image, QRect clientRect, const std::function<bool(QColor)>& test) {
    return !AnyPixel(image, clientRect, [&test](QColor colour) { return !test(colour); });
}

bool IsDark(QColor colour) {
    return colour.red() < 80 && colour.green() < 80 && colour.blue() < 80;
}

bool IsSumBlue(QColor colour) {
    return colour.blue() > 200 && colour.red() < 80 && colour.green() < 80;
}

}  // namespace uitest
