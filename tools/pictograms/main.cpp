// make_pictograms FOLDER: draws every pictogram of the program and writes it into FOLDER
// (created when missing). The same program on the same Qt writes the same bytes every time.

#include "PictogramFile.h"
#include "Pictograms.h"

#include <QDir>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictograms FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_pictograms: cannot create %s\n", argv[1]);
        return 1;
    }
    try {
        for (const Pictogram& pictogram : allPictograms())
            std::printf("%s\n", qPrintable(writePictogram(pictogram, folder)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_pictograms: %s\n", e.what());
        return 1;
    }
    return 0;
}
