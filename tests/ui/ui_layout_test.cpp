// Where every component sits and what it paints, per puzzle size, read from the grabbed client.
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <map>

#include "window_probe.h"

using namespace uitest;

namespace {

enum class Kind { Client, Square, Number, Sum, Memo, Button };

const QColor kBlack{0, 0, 0};
const QColor kWhite{255, 255, 255};
const QColor kCream{255, 251, 240};

// The window as the layout rows see it: a puzzle of one size with its diagonal marked, grabbed.
struct Scene {
    std::unique_ptr<TfTG> window;
    QImage image;
    QColor background;
};

// Size 5 deals in included mode so that both mark colours are painted somewhere.
QString ModeFor(int size) {
    return size == 5 ? QStringLiteral("included") : QStringLiteral("excluded");
}

QColor DiagonalFill(int size) {
    return size == 5 ? QColor(0, 255, 0) : QColor(255, 0, 0);
}

}  // namespace

Q_DECLARE_METATYPE(Kind)

class LayoutTest final : public QObject {
    Q_OBJECT

  private slots:
    void cleanupTestCase() { scenes_.clear(); }

    void paints_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QColor>("fill");
        for (const int n : {4, 5, 6}) {
            const auto row = [n](const QString& name, bool shown) -> QTestData& {
                return QTest::addRow("%dx%d %s%s", n, n, qPrintable(name), shown ? "" : " hidden")
                       << n;
            };
            row(QStringLiteral("fTGClient"), true)
                << Kind::Client << "fTGClient" << QRect(0, 0, 862, 635) << true << QColor();
            for (int r = 0; r < 6; ++r) {
                for (int c = 0; c < 6; ++c) {
                    const bool shown = r < n && c < n;
                    const QString square = IndexedName("shGrid", r, c);
                    row(square, shown)
                        << Kind::Square << square << QRect(56 + 60 * c, 272 + 60 * r, 60, 60)
                        << shown << (r == c ? DiagonalFill(n) : kWhite);
                    const QString number = IndexedName("laGrid", r, c);
                    row(number, shown)
                        << Kind::Number << number << QRect(56 + 60 * c, 282 + 60 * r, 60, 40)
                        << shown << QColor();
                }
            }
            for (int k = 0; k < 6; ++k) {
                const QString rowSum = IndexedName("laSum", 0, k);
                row(rowSum, k < n)
                    << Kind::Sum << rowSum << QRect(6, 282 + 60 * k, 40, 40) << (k < n) << QColor();
                const QString columnSum = IndexedName("laSum", 1, k);
                row(columnSum, k < n) << Kind::Sum << columnSum << QRect(56 + 60 * k, 224, 60, 40)
                                      << (k < n) << QColor();
            }
            row(QStringLiteral("edRules"), true)
                << Kind::Memo << "edRules" << QRect(6, 51, 850, 153) << true << kCream;
            row(QStringLiteral("edHelp"), true)
                << Kind::Memo << "edHelp" << QRect(440, 272, 416, 245) << true << kCream;
            row(QStringLiteral("btDone"), true)
                << Kind::Button << "btDone" << QRect(762, 560, 94, 31) << true << QColor();
            row(QStringLiteral("btShow"), true)
                << Kind::Button << "btShow" << QRect(762, 601, 94, 31) << true << QColor();
        }
    }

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
            QCOMPARE(image.size() / image.devicePixelRatio(), geometry.size());
            return;
        }
        QWidget* component = Component(*scene.window, name);
        QCOMPARE(component->geometry(), geometry);
        QCOMPARE(component->isVisible(), shown);
        if (!shown) {
            QVERIFY2(AllPixels(image, geometry, isBackground), "a hidden component was painted");
            return;
        }
        const QPoint at = geometry.topLeft();
        switch (kind) {
            case Kind::Square:
                // Fill in the bands above and below the number; outline on the edges.
                for (const QPoint inside :
                     {QPoint(6, 6), QPoint(53, 6), QPoint(6, 53), QPoint(53, 53), QPoint(30, 55)}) {
                    QCOMPARE(PixelAt(image, at + inside), fill);
                }
                for (const QPoint edge :
                     {QPoint(0, 0), QPoint(59, 0), QPoint(0, 59), QPoint(59, 59), QPoint(30, 0),
                      QPoint(0, 30), QPoint(59, 30), QPoint(30, 59)}) {
                    QCOMPARE(PixelAt(image, at + edge), kBlack);
                }
                QCOMPARE(PixelAt(image, at + QPoint(1, 1)), fill);
                break;
            case Kind::Number: {
                // A digit centred in the square: ink in the middle, none near the outline.
                const QRect inner = geometry.adjusted(2, 0, -2, 0);
                QVERIFY(AnyPixel(image, inner, IsDark));
                const auto notDark = [](QColor colour) { return !IsDark(colour); };
                QVERIFY(AllPixels(image, QRect(at + QPoint(2, 0), QSize(12, 40)), notDark));
                QVERIFY(AllPixels(image, QRect(at + QPoint(46, 0), QSize(12, 40)), notDark));
                break;
            }
            case Kind::Sum:
                QVERIFY(AnyPixel(image, geometry, IsSumBlue));
                QCOMPARE(PixelAt(image, at + QPoint(1, geometry.height() - 2)), background);
                break;
            case Kind::Memo:
                for (const QPoint inside :
                     {at + QPoint(2, 2), geometry.bottomRight() - QPoint(2, 2),
                      geometry.topRight() + QPoint(-2, 2), geometry.bottomLeft() + QPoint(2, -2)}) {
                    QCOMPARE(PixelAt(image, inside), fill);
                }
                break;
            case Kind::Button:
            case Kind::Client:
                break;
        }
    }

  private:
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
            found = scenes_.emplace(size, std::move(scene)).first;
        }
        return found->second;
    }

    std::map<int, Scene> scenes_;
};

QTEST_MAIN(LayoutTest)
#include "ui_layout_test.moc"
