// make_pictograms FOLDER: draws every pictogram of the program and writes it into FOLDER as SVG
// (created when missing): the set shipped in tabelky/.
// make_pictograms --bitmaps FOLDER: the same drawings as bitmaps, each in the format the
// catalogue gives it: the fixtures in tests/fixtures/pictograms/.
// The same program on the same Qt writes the same bytes every time.

#include "PictogramFile.h"
#include "Pictograms.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv)
{
    const bool bitmaps = argc == 3 && std::strcmp(argv[1], "--bitmaps") == 0;
    if (argc != 2 && !bitmaps) {
        std::fprintf(stderr, "usage: make_pictograms [--bitmaps] FOLDER\n");
        return 2;
    }
    // The SVG writer takes its font from the application, even for a drawing without text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_pictograms: cannot create %s\n", argv[argc - 1]);
        return 1;
    }
    try {
        for (const Pictogram& pictogram : allPictograms()) {
            const QString path = bitmaps ? writeBitmapPictogram(pictogram, folder) : writePictogram(pictogram, folder);
            std::printf("%s\n", qPrintable(path));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_pictograms: %s\n", e.what());
        return 1;
    }
    return 0;
}
