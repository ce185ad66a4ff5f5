// Where every component sits and what it paints, per puzzle size, read from the grabbed client.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <map>

#include "ui/window/announcements.h"
#include "ui/window/components.h"
#include "window_probe.h"

using namespace uitest;

namespace {

// Compares the window's widgets and its grabbed picture with the expected layout. SceneFor deals,
// marks and grabs one window per puzzle size and keeps it, so the tests that share a scene must
// leave its window unchanged. Tests that resize, change the menu font or use the keyboard open a
// window of their own. The paints rows take their rectangles from the layout's constants, and Kind
// selects the pixel checks for each; the later tests use plain figures, so a wrong constant shows
// up there.
enum class Kind { Client, Square, Number, Sum, Title, Memo, Button };

// These are compared with grabbed pixels for exact equality, without tolerance.
const QColor kBlack{0, 0, 0};
const QColor kWhite{255, 255, 255};
const QColor kCream{255, 251, 240};

// The window as the layout rows see it: a puzzle of one size with its diagonal marked, grabbed.
struct Scene {
    // Kept alive beside the picture because the tests also ask the widgets for geometry,
    // visibility and fonts.
    std::unique_ptr<TfTG> window;
    QImage image;
    QColor background;
};

// Size 5 deals in included mode so that both mark colours are painted somewhere.
QString ModeFor(int size) {
    // Must agree with DiagonalFill, which expects lime for the included mode of size 5 and red for
    // the others.
    return size == 5 ? QStringLiteral("included") : QStringLiteral("excluded");
}

QColor DiagonalFill(int size) {
    return size == 5 ? QColor(0, 255, 0) : QColor(255, 0, 0);
}

// Whether `number` is a field's number label and `square` that same field's square.
bool NumberOnItsSquare(const QWidget& number, const QWidget& square) {
    // The digits after the six-letter prefix name the field: "laGrid23" belongs to "shGrid23". The
    // order of the arguments matters, so a caller with an unordered pair has to try both ways.
    const QString name = number.objectName();
    return name.startsWith(QLatin1String("laGrid")) &&
           square.objectName() == QStringLiteral("shGrid") + name.mid(6);
}

}  // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which must
// happen at global scope.
Q_DECLARE_METATYPE(Kind)

class LayoutTest final : public QObject {
    Q_OBJECT

  private slots:
    // Runs once after the last test; until then the references that SceneFor returned stay valid.
    void cleanupTestCase() { scenes_.clear(); }

    // Gives 90 rows per size: the client, 36 squares, 36 numbers, 12 sums and five single
    // components.
    void paints_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QColor>("fill");
        for (const int n : {4, 5, 6}) {
            // Starts a row and fills its size column, so callers go on with the kind. A hidden
            // field is named like "4x4 shGrid04 hidden".
            const auto row = [n](const QString& name, bool shown) -> QTestData& {
                return QTest::addRow("%dx%d %s%s", n, n, qPrintable(name), shown ? "" : " hidden")
                       << n;
            };
            row(QStringLiteral("fTGClient"), true)
                << Kind::Client << "fTGClient"
                << QRect(0, 0, layout::kClientWidth, layout::kClientHeight) << true << QColor();
            // Runs to 6 for every size, so the fields a smaller puzzle leaves out are checked as
            // hidden. Size 4 shows 16 squares and hides 20.
            for (int r = 0; r < 6; ++r) {
                for (int c = 0; c < 6; ++c) {
                    const bool shown = r < n && c < n;
                    const QString square = IndexedName("shGrid", r, c);
                    // The diagonal has the mark's colour because SceneFor clicks the fields (k,
                    // k). An invalid QColor in other rows means that paints compares no fill for
                    // that kind.
                    row(square, shown)
                        << Kind::Square << square << ToQRect(layout::SquareRect(r, c)) << shown
                        << (r == c ? DiagonalFill(n) : kWhite);
                    const QString number = IndexedName("laGrid", r, c);
                    row(number, shown) << Kind::Number << number
                                       << ToQRect(layout::NumberRect(r, c)) << shown << QColor();
                }
            }
            for (int line = 0; line < 2; ++line) {
                for (int k = 0; k < 6; ++k) {
                    const QString sum = IndexedName("laSum", line, k);
                    row(sum, k < n) << Kind::Sum << sum << ToQRect(layout::SumRect(line, k))
                                    << (k < n) << QColor();
                }
            }
            row(QStringLiteral("StaticText1"), true)
                << Kind::Title << "StaticText1" << ToQRect(layout::kTitle) << true << QColor();
            row(QStringLiteral("edRules"), true)
                << Kind::Memo << "edRules" << ToQRect(layout::kRules) << true << kCream;
            row(QStringLiteral("edHelp"), true)
                << Kind::Memo << "edHelp" << ToQRect(layout::kHelp) << true << kCream;
            row(QStringLiteral("btDone"), true)
                << Kind::Button << "btDone" << ToQRect(layout::kDone) << true << QColor();
            row(QStringLiteral("btShow"), true)
                << Kind::Button << "btShow" << ToQRect(layout::kShow) << true << QColor();
        }
    }

    // Checks place and visibility first, then pixels. The order matters: the pixel checks assume
    // that the component is where the row says and is shown.
    void paints() {
        QFETCH(int, size);
        QFETCH(Kind, kind);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, shown);
        QFETCH(QColor, fill);
        const Scene& scene = SceneFor(size);
        const QImage& image = scene.image;
        const QColor background = scene.background;
        const auto isBackground = [&background](QColor colour) { return colour == background; };

        if (kind == Kind::Client) {
            QCOMPARE(Client(*scene.window)->size(), geometry.size());
            // The picture counts device pixels: at a ratio of 2 it is 1724 x 1270, which divides
            // back to 862 x 635.
            QCOMPARE(image.size() / image.devicePixelRatio(), geometry.size());
            return;
        }
        QWidget* component = Component(*scene.window, name);
        QCOMPARE(component->geometry(), geometry);
        QCOMPARE(component->isVisible(), shown);
        if (!shown) {
            // Works for a hidden number too, because its square is hidden with it and leaves plain
            // background.
            QVERIFY2(AllPixels(image, geometry, isBackground), "a hidden component was painted");
            return;
        }
        // Widget geometry and picture both start at the client's top left corner, so offsets are
        // added to this point.
        const QPoint at = geometry.topLeft();
        switch (kind) {
            case Kind::Square: {
                // Fill in the bands above and below the number; outline on the edges.
                const int right = geometry.width() - 1;
                const int bottom = geometry.height() - 1;
                const int middleX = geometry.width() / 2;
                const int middleY = geometry.height() / 2;
                for (const QPoint inside :
                     {QPoint(1, 1), QPoint(6, 6), QPoint(right - 6, 6), QPoint(6, bottom - 6),
                      QPoint(right - 6, bottom - 6), QPoint(middleX, bottom - 4)}) {
                    QCOMPARE(PixelAt(image, at + inside), fill);
                }
                // The two points at middleY lie inside the number's rectangle, so they also show
                // that the label doesn't paint over the outline.
                for (const QPoint edge :
                     {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom),
                      QPoint(middleX, 0), QPoint(0, middleY), QPoint(right, middleY),
                      QPoint(middleX, bottom)}) {
                    QCOMPARE(PixelAt(image, at + edge), kBlack);
                }
                break;
            }
            case Kind::Number: {
                // A digit centred in the square: ink in the middle, none near the outline.
                const QRect inner = geometry.adjusted(2, 0, -2, 0);
                QVERIFY(AnyPixel(image, inner, IsDark));
                const auto notDark = [](QColor colour) { return !IsDark(colour); };
                const QSize margin(12, geometry.height());
                QVERIFY(AllPixels(image, QRect(inner.topLeft(), margin), notDark));
                // QRect's right edge is its last column, hence the - 1. With inner at columns 2 to
                // 57, the strips are 2 to 13 and 46 to 57, and ink may only stand between them.
                QVERIFY(AllPixels(image,
                                  QRect(inner.topRight() - QPoint(margin.width() - 1, 0), margin),
                                  notDark));
                break;
            }
            case Kind::Sum:
                QVERIFY(AnyPixel(image, geometry, IsSumBlue));
                // A point near the lower left corner must show the client's colour, so the label
                // has no fill of its own.
                QCOMPARE(PixelAt(image, at + QPoint(1, geometry.height() - 2)), background);
                break;
            case Kind::Title:
                QVERIFY(AnyPixel(image, geometry, IsDark));
                break;
            case Kind::Memo:
                // Two pixels in from each corner, so the points miss the outermost edge and still
                // show that the fill reaches all four corners.
                for (const QPoint inside :
                     {at + QPoint(2, 2), geometry.bottomRight() - QPoint(2, 2),
                      geometry.topRight() + QPoint(-2, 2), geometry.bottomLeft() + QPoint(2, -2)}) {
                    QCOMPARE(PixelAt(image, inside), fill);
                }
                break;
            // A button's look is not compared, only its place and visibility above. The client has
            // already returned.
            case Kind::Button:
            case Kind::Client:
                break;
        }
    }

    // The facts of the layout as the game is described, checked on the widgets without the
    // layout's own figures.
    void gridIsOneBlockOfTouchingSquares() {
        // Size 6 is the one that shows all 36 fields.
        const TfTG& window = *SceneFor(6).window;
        const QSize cell = Square(window, 0, 0)->size();
        QCOMPARE(cell.width(), cell.height());
        QCOMPARE(Square(window, 0, 0)->geometry().topLeft(), QPoint(56, 272));
        // bottomRight is the last pixel inside, so one is added to get the outer corner. From 56
        // to 416 and from 272 to 632 are both 360 pixels, six squares of 60.
        QCOMPARE(Square(window, 5, 5)->geometry().bottomRight() + QPoint(1, 1), QPoint(416, 632));
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                const QRect square = Square(window, r, c)->geometry();
                QCOMPARE(square.size(), cell);
                // The last column has no right neighbour. Elsewhere the next square starts one
                // pixel after this one ends: 115, then 116.
                if (c + 1 < 6) {
                    QCOMPARE(Square(window, r, c + 1)->geometry().topLeft(),
                             square.topRight() + QPoint(1, 0));
                }
                if (r + 1 < 6) {
                    QCOMPARE(Square(window, r + 1, c)->geometry().topLeft(),
                             square.bottomLeft() + QPoint(0, 1));
                }
            }
        }
    }

    // Each number covers its square's width and the middle of its height, leaving a 10-pixel
    // band above and below that belongs to the square alone.
    void numbersSitTenPixelsInsideTheirSquares() {
        const TfTG& window = *SceneFor(6).window;
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                const QRect square = Square(window, r, c)->geometry();
                const QRect number = Number(window, r, c)->geometry();
                QCOMPARE(number.left(), square.left());
                QCOMPARE(number.width(), square.width());
                QCOMPARE(number.top() - square.top(), 10);
                // Both bottoms are last pixels inside, so their difference is the band itself: a
                // square from 272 to 331 holds a number from 282 to 321.
                QCOMPARE(square.bottom() - number.bottom(), 10);
            }
        }
    }

    // Column sums stand in one row above their columns, row sums at the left level with their
    // rows' numbers.
    void sumsLineUpWithTheGrid() {
        const TfTG& window = *SceneFor(6).window;
        for (int k = 0; k < 6; ++k) {
            const QRect column = Square(window, 0, k)->geometry();
            const QRect columnSum = Sum(window, 1, k)->geometry();
            // For k = 2 the column sum is at (176, 224), 60 wide and 40 high, and the row sum
            // below at (6, 402), 40 by 40.
            QCOMPARE(columnSum, QRect(column.left(), 224, column.width(), 40));
            const QRect rowNumber = Number(window, k, 0)->geometry();
            const QRect rowSum = Sum(window, 0, k)->geometry();
            QCOMPARE(rowSum, QRect(6, rowNumber.top(), 40, rowNumber.height()));
        }
    }

    void describedPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // Rules, help and both buttons end at the same right edge, 856: 6 + 850, 440 + 416 and 762
        // + 94. That leaves 6 pixels to the client's edge, as on the left.
        QTest::newRow("title") << "StaticText1" << QRect(249, 10, 406, 30);
        QTest::newRow("rules") << "edRules" << QRect(6, 51, 850, 153);
        QTest::newRow("help") << "edHelp" << QRect(440, 272, 416, 245);
        QTest::newRow("Done") << "btDone" << QRect(762, 560, 94, 31);
        QTest::newRow("Show") << "btShow" << QRect(762, 601, 94, 31);
    }

    void describedPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        const TfTG& window = *SceneFor(5).window;
        QCOMPARE(Component(window, name)->geometry(), geometry);
        QCOMPARE(Client(window)->size(), QSize(862, 635));
    }

    // No two components share a pixel, but for each number over its own square, and all lie
    // within the client area.
    void componentsDoNotOverlap() {
        const TfTG& window = *SceneFor(6).window;
        const QRect client = Client(window)->rect();
        QList<const QWidget*> components;
        // Only direct children count, so the inner widgets of a component are not taken for
        // components.
        for (const QWidget* child :
             Client(window)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The announcer for screen readers is no part of the layout: it paints nothing.
            if (qobject_cast<const ui::Announcer*>(child) == nullptr) {
                components.append(child);
            }
        }
        // Squares, numbers, sums and the five single components make 89. A new direct child of the
        // client changes this count.
        QCOMPARE(components.size(), 36 + 36 + 12 + 5);
        for (const QWidget* one : components) {
            QVERIFY2(client.contains(one->geometry()), qPrintable(one->objectName()));
            for (const QWidget* other : components) {
                // Neighbouring squares touch but share no pixel, so intersects is false for them.
                if (one == other || !one->geometry().intersects(other->geometry())) {
                    continue;
                }
                // Each pair comes up in both orders, and the helper accepts only number first, so
                // both orders are tried.
                QVERIFY2(
                    NumberOnItsSquare(*one, *other) || NumberOnItsSquare(*other, *one),
                    qPrintable(
                        QStringLiteral("%1 and %2").arg(one->objectName(), other->objectName())));
            }
        }
    }

    // The border resizes the window; the components stay where they are, at their size.
    void resizingKeepsEveryComponentInPlace_data() {
        QTest::addColumn<QSize>("change");
        QTest::newRow("wider and taller") << QSize(200, 150);
        QTest::newRow("narrower and shorter") << QSize(-300, -200);
    }

    void resizingKeepsEveryComponentInPlace() {
        QFETCH(QSize, change);
        // Its own window, because resizing a shared scene would change what other tests see.
        const std::unique_ptr<TfTG> window = OpenWindow();
        // Records name and rectangle in child order, so the comparison also notices a component
        // that was added, removed or reordered.
        const auto places = [&window] {
            QList<QPair<QString, QRect>> found;
            for (const QWidget* child :
                 Client(*window)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                found.append({child->objectName(), child->geometry()});
            }
            return found;
        };
        const auto before = places();
        const QSize wanted = window->size() + change;
        window->resize(wanted);
        // The window system may apply the new size later, so the test waits for it before reading
        // the places.
        QTRY_COMPARE(window->size(), wanted);
        QCOMPARE(places(), before);
    }

    // The frame is 862 x 660: the menu bar 25 pixels high and the client area below it. A menu
    // font too tall for 25 pixels makes the bar, and so the frame, taller rather than clip the
    // captions.
    void frameHoldsMenuBarAndClientArea_data() {
        // Zero means that the font is left as it is.
        QTest::addColumn<int>("menuFontPixels");
        QTest::addColumn<bool>("grows");
        QTest::newRow("desktop's menu font") << 0 << false;
        QTest::newRow("30-pixel menu font") << 30 << true;
    }

    void frameHoldsMenuBarAndClientArea() {
        QFETCH(int, menuFontPixels);
        QFETCH(bool, grows);
        const QFont desktopFont = QApplication::font("QMenuBar");
        // A failed check returns from the test at once; the guard restores the font on that path
        // too, so later windows don't inherit the large one.
        const auto restore = qScopeGuard([&] { QApplication::setFont(desktopFont, "QMenuBar"); });
        if (menuFontPixels > 0) {
            QFont large = desktopFont;
            large.setPixelSize(menuFontPixels);
            QApplication::setFont(large, "QMenuBar");
        }
        // Opened after the font is set, so the menu bar is built with it.
        const std::unique_ptr<TfTG> window = OpenWindow();
        const QMenuBar* bar = window->menuBar();
        const int barHeight = bar->height();
        if (grows) {
            QVERIFY2(barHeight > 25, qPrintable(QString::number(barHeight)));
        } else {
            QCOMPARE(barHeight, 25);
            QCOMPARE(window->size(), QSize(862, 660));
        }
        QCOMPARE(bar->geometry(), QRect(0, 0, 862, barHeight));
        // Holds for both rows: the client keeps its 635 pixels and the frame takes up the bar's
        // growth. With a bar of 25 this gives 660.
        QCOMPARE(window->size(), QSize(862, barHeight + 635));
        QCOMPARE(Client(*window)->geometry(), QRect(0, barHeight, 862, 635));
        // Every caption's line fits inside its item, and every item inside the bar.
        const int lineHeight = QFontMetrics(bar->font()).height();
        for (QAction* item : bar->actions()) {
            const QRect place = bar->actionGeometry(item);
            QVERIFY2(place.height() >= lineHeight, qPrintable(item->text()));
            QVERIFY2(bar->rect().contains(place), qPrintable(item->text()));
        }
    }

    // Alt gives the menu bar the keyboard: its first item is then drawn as the current one, in
    // the highlight colour, and the rest of the bar as it was; Escape takes it all back.
    void altShowsTheCurrentMenuItem() {
        // Opens its own window since the test moves the keyboard focus to the menu bar.
        const std::unique_ptr<TfTG> window = OpenWindow();
        QMenuBar* bar = window->menuBar();
        const QImage before = bar->grab().toImage();
        // Alt pressed and released with no other key between is what activates the menu bar.
        QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(window.get(), Qt::Key_Alt, Qt::NoModifier);
        QTRY_VERIFY(bar->hasFocus());
        const QList<QAction*> items = bar->actions();
        QCOMPARE(bar->activeAction(), items.first());
        const QImage after = bar->grab().toImage();
        QVERIFY2(after != before, "Alt changed no pixel of the menu bar");

        const QColor highlight = bar->palette().color(QPalette::Highlight);
        const auto isHighlight = [&highlight](QColor colour) { return colour == highlight; };
        const QRect first = bar->actionGeometry(items.first());
        // Without this, the next check could pass on a bar that shows the highlight colour all the
        // time.
        QVERIFY(!AnyPixel(before, first, isHighlight));
        QVERIFY2(AnyPixel(after, first, isHighlight), "the first item is not drawn as current");
        for (QAction* other : items.mid(1)) {
            const QRect place = bar->actionGeometry(other);
            QCOMPARE(after.copy(place), before.copy(place));
        }

        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!bar->hasFocus());
        // Compared with the picture taken before Alt, so a trace of the highlight left behind
        // fails.
        QCOMPARE(bar->grab().toImage(), before);

        // The mouse over an item makes it current too, but without the keyboard it stays as drawn.
        QMouseEvent hover(QEvent::MouseMove, first.center(), bar->mapToGlobal(first.center()),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &hover);
        // Waits until the item really is current; otherwise the unchanged picture below would
        // prove nothing.
        QTRY_COMPARE(bar->activeAction(), items.first());
        QCOMPARE(bar->grab().toImage(), before);
    }

    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("bold");
        QTest::newRow("window default") << "fTGClient" << 17 << false;
        QTest::newRow("title") << "StaticText1" << 20 << true;
        // The digits are line and index: row 2, column 3 for the number, then row sum 4 and column
        // sum 2. All are shown at size 5.
        QTest::newRow("number") << "laGrid23" << 25 << true;
        QTest::newRow("row sum") << "laSum04" << 25 << true;
        QTest::newRow("column sum") << "laSum12" << 25 << true;
    }

    void fonts() {
        QFETCH(QString, name);
        QFETCH(int, pixelHeight);
        QFETCH(bool, bold);
        const QFont font = Component(*SceneFor(5).window, name)->font();
        // pixelSize is -1 for a font set in points, so this also requires a size given in pixels.
        QCOMPARE(font.pixelSize(), pixelHeight);
        QCOMPARE(font.bold(), bold);
    }

  private:
    // Builds the scene on first use and returns the kept one afterwards. The steps depend on their
    // order: the clicks need the dealt puzzle, and the grab must follow the clicks to show the
    // marks.
    const Scene& SceneFor(int size) {
        auto found = scenes_.find(size);
        if (found == scenes_.end()) {
            Scene scene;
            scene.window = OpenWindow();
            DealPuzzle(*scene.window, size, ModeFor(size).toStdString());
            for (int k = 0; k < size; ++k) {
                ClickNumber(*scene.window, k, k);
            }
            scene.image = GrabClient(*scene.window);
            scene.background = Client(*scene.window)->palette().color(QPalette::Window);
            // Scene owns its window through a unique_ptr and can't be copied, so it is moved in.
            found = scenes_.emplace(size, std::move(scene)).first;
        }
        return found->second;
    }

    // A std::map leaves its entries in place when others are added, so a scene's reference
    // survives building the next size.
    std::map<int, Scene> scenes_;
};

// Supplies main with an application object and runs the private slots; the include after it brings
// in the meta-object code for the class defined in this source file.
QTEST_MAIN(LayoutTest)
#include "ui_layout_test.moc"
