#include "support/ImageCompare.h"

#include <QDir>
#include <algorithm>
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

::testing::AssertionResult imagesNearlyEqual(const QImage& renderedIn, const QImage& expectedIn, const QString& name)
{
    if (renderedIn.size() != expectedIn.size())
        return ::testing::AssertionFailure() << "sizes differ: " << renderedIn.width() << "x" << renderedIn.height()
                                             << " vs " << expectedIn.width() << "x" << expectedIn.height();
    const QImage rendered = renderedIn.convertToFormat(QImage::Format_RGB32);
    const QImage expected = expectedIn.convertToFormat(QImage::Format_RGB32);
    qint64 far = 0;
    double sum = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = rendered.pixel(x, y), b = expected.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            sum += d;
            far += d > 96;
        }
    const double pixels = double(expected.width()) * expected.height();
    if (far / pixels < 0.01 && sum / pixels < 3.0)
        return ::testing::AssertionSuccess();
    const ::testing::AssertionResult exact = imagesEqual(rendered, expected, name);
    return ::testing::AssertionFailure() << far / pixels * 100 << " % of the pixels far apart (under 1 % pass), "
                                         << sum / pixels << " apart on average (under 3 pass); " << exact.message();
}
