#include "support/ImageCompare.h"

#include <QDir>
#include <cstdlib>

::testing::AssertionResult imagesEqual(const QImage& actualIn, const QImage& expectedIn, const QString& name,
                                       int tolerance)
{
    if (actualIn.size() != expectedIn.size())
        return ::testing::AssertionFailure() << "sizes differ: " << actualIn.width() << "x" << actualIn.height()
                                             << " vs " << expectedIn.width() << "x" << expectedIn.height();
    const QImage actual = actualIn.convertToFormat(QImage::Format_RGB32);
    const QImage expected = expectedIn.convertToFormat(QImage::Format_RGB32);
    QImage diff(actual.size(), QImage::Format_RGB32);
    diff.fill(Qt::black);
    long long bad = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const QRgb* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(e[x])), std::abs(qGreen(a[x]) - qGreen(e[x])),
                                    std::abs(qBlue(a[x]) - qBlue(e[x]))});
            if (d > tolerance) {
                if (bad++ == 0) {
                    firstX = x;
                    firstY = y;
                }
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    }
    if (bad == 0)
        return ::testing::AssertionSuccess();
    QString dir = qEnvironmentVariable("TEST_OUTPUT_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    actual.save(dir + "/" + name + "-actual.png");
    expected.save(dir + "/" + name + "-expected.png");
    diff.save(dir + "/" + name + "-diff.png");
    return ::testing::AssertionFailure() << bad << " pixels differ, first at (" << firstX << ", " << firstY
                                         << "); pictures in " << dir.toStdString() << "/" << name.toStdString()
                                         << "-*.png";
}
