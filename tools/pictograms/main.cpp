// make_pictograms FOLDER: draws every pictogram of the program and writes it into FOLDER as SVG
// (created when missing), with the catalogue of their titles: the set shipped in tabelky/.
// make_pictograms --bitmaps FOLDER: the first pictograms as bitmaps, each in the format the
// table gives it: the fixtures in tests/fixtures/pictograms/.
// make_pictograms --sheet FOLDER FILE.png: the contact sheet of the SVG files in FOLDER.
// The same program on the same Qt writes the same bytes every time.

#include "ContactSheet.h"
#include "PictogramFile.h"
#include "Pictograms.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: make_pictograms [--bitmaps] FOLDER\n"
                         "       make_pictograms --sheet FOLDER FILE.png\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const bool bitmaps = argc == 3 && std::strcmp(argv[1], "--bitmaps") == 0;
    const bool sheet = argc == 4 && std::strcmp(argv[1], "--sheet") == 0;
    if (argc != 2 && !bitmaps && !sheet)
        return usage();
    if (argc == 2 && argv[1][0] == '-')
        return usage();
    // The SVG writer takes its font from the application, even for a drawing without text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        if (sheet) {
            const QString out = QString::fromLocal8Bit(argv[3]);
            const QImage image = contactSheet(allPictograms(), QString::fromLocal8Bit(argv[2]));
            QDir().mkpath(QFileInfo(out).absolutePath());
            if (!image.save(out, "PNG"))
                throw std::runtime_error("cannot write " + out.toStdString());
            std::printf("%s\n", qPrintable(out));
            return 0;
        }
        const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "make_pictograms: cannot create %s\n", argv[argc - 1]);
            return 1;
        }
        for (const Pictogram& pictogram : allPictograms()) {
            if (bitmaps && !pictogram.bitmap)
                continue;
            const QString path = bitmaps ? writeBitmapPictogram(pictogram, folder) : writePictogram(pictogram, folder);
            std::printf("%s\n", qPrintable(path));
        }
        if (!bitmaps)
            std::printf("%s\n", qPrintable(writeCatalogue(folder)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_pictograms: %s\n", e.what());
        return 1;
    }
    return 0;
}
