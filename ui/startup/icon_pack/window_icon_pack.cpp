// Build step: turns the icon's PNG files into a C++ table of ready pixels for window_icon.cpp.
//
// usage: window_icon_pack OUTPUT PNG...   (one PNG per size, each square)
#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: window_icon_pack OUTPUT PNG...\n", stderr);
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "// Made by window_icon_pack from the icon's PNG files; premultiplied ARGB32, row by "
           "row.\n";
    QString table;
    for (int i = 2; i < argc; ++i) {
        const QImage image = QImage(QString::fromLocal8Bit(argv[i]))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "window_icon_pack: %s is not a square image\n", argv[i]);
            return 1;
        }
        const int side = image.width();
        out << "constexpr std::uint32_t kPixels" << side << "[] = {";
        for (int y = 0; y < side; ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < side; ++x) {
                out << ((x % 8) == 0 ? "\n    " : " ") << "0x"
                    << QString::number(row[x], 16).rightJustified(8, u'0').toStdString() << ',';
            }
        }
        out << "\n};\n";
        table += QStringLiteral("    IconPixels{%1, kPixels%1},\n").arg(side);
    }
    out << "constexpr IconPixels kIconSizes[] = {\n" << table.toStdString() << "};\n";
    // Closed here, so that a failure to write the last of the table fails the build step too.
    out.close();
    return out.good() ? 0 : 1;
}
