// Under a dark desktop palette the game keeps its own light colours and dark text.
#include <QApplication>
#include <QPalette>
#include <QTest>

#include "ui/window/components.h"
#include "window_probe.h"

using namespace uitest;

namespace {

// Serves both as the exact colour expected near the memo corners and as the lightness ceiling for
// each pixel of the text area.
const QColor kCream{255, 251, 240};

// A typical dark theme: light text on dark window and base colours.
QPalette DarkPalette() {
    // Roles not set below keep the default palette's colours. setColor without a colour group sets
    // the active, inactive and disabled groups alike.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(50, 50, 50));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 55));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(40, 90, 160));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    return dark;
}

// Tells backgrounds apart, not ink: the dark palette's window colour has lightness 45 and fails,
// but its text colour has 230 and would pass.
bool IsLight(QColor colour) {
    return colour.lightness() > 200;
}

}  // namespace

class DarkThemeTest final : public QObject {
    Q_OBJECT

  private slots:
    // The palette has to be in place before the window is built, so that the window meets the dark
    // theme from the start. The picture is taken once, and the tests below only read it.
    void initTestCase() {
        QApplication::setPalette(DarkPalette());
        window_ = OpenWindow();
        image_ = GrabClient(*window_);
    }
    void cleanupTestCase() { window_.reset(); }

    void numbersStayBlackOnWhite() {
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                const QRect square = Square(*window_, r, c)->geometry();
                QCOMPARE(PixelAt(image_, square.topLeft() + QPoint(6, 6)), QColor(Qt::white));
                // Two pixels are trimmed from the left and right, so that a dark edge there cannot
                // pass for the digit's ink.
                const QRect number = Number(*window_, r, c)->geometry().adjusted(2, 0, -2, 0);
                QVERIFY2(AnyPixel(image_, number, IsDark),
                         qPrintable(Number(*window_, r, c)->objectName()));
            }
        }
    }

    void memoTextDarkOnCream_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("rules") << "edRules";
        QTest::newRow("help") << "edHelp";
    }

    void memoTextDarkOnCream() {
        QFETCH(QString, name);
        const QRect memo = Component(*window_, name)->geometry();
        QCOMPARE(PixelAt(image_, memo.topLeft() + QPoint(2, 2)), kCream);
        // bottomRight() is the last pixel inside the rectangle, so this mirrors the sample above:
        // a memo 100 wide at x = 10 is read at 12 and 107.
        QCOMPARE(PixelAt(image_, memo.bottomRight() - QPoint(2, 2)), kCream);
        // Proves that text was drawn at all; a blank cream memo would pass the check below.
        QVERIFY(AnyPixel(image_, memo.adjusted(2, 2, -2, -2), IsDark));
        // No light ink: every pixel of the text area is cream or darker.
        QVERIFY(AllPixels(image_, memo.adjusted(2, 2, -2, -2),
                          [](QColor colour) { return colour.lightness() <= kCream.lightness(); }));
    }

    void sumsStayBlueOnLight() {
        for (int line = 0; line < 2; ++line) {
            for (int k = 0; k < 5; ++k) {
                const QRect sum = Sum(*window_, line, k)->geometry();
                QVERIFY(AnyPixel(image_, sum, IsSumBlue));
                QVERIFY(IsLight(PixelAt(image_, sum.topLeft() + QPoint(1, 1))));
            }
        }
    }

    void titleDarkOnLight() {
        const QRect title = Component(*window_, QStringLiteral("StaticText1"))->geometry();
        QVERIFY(AnyPixel(image_, title, IsDark));
        // Samples the client area's own corner, not the title's rectangle.
        QVERIFY(IsLight(PixelAt(image_, {3, 3})));
    }

  private:
    std::unique_ptr<TfTG> window_;
    QImage image_;
};

QTEST_MAIN(DarkThemeTest)
#include "ui_dark_theme_test.moc"
