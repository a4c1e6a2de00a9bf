// A batch decodes a saved sign's picture once, however many rows start from that sign.
#include "document/SignFile.h"
#include "pictures/PictureSource.h"
#include "tools/export/Batch.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(BatchPicture, RowsFromOneSignDecodeItsPictureOnce)
{
    QTemporaryDir dir;
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    SignDocument sign;
    sign.text = QStringLiteral("Pozor");
    sign.settings.picturePath = QStringLiteral("obrazek.png");
    sign.settings.pictureData = png;
    writeSignFile(sign, dir.filePath(QStringLiteral("vzor.tabelka")));

    QByteArray csv = "output,sign,text,format\n";
    const char* formats[] = {"png", "bmp", "pdf"};
    for (int i = 0; i < 6; ++i)
        csv += "cedule" + QByteArray::number(i) + ",vzor.tabelka,Radek " + QByteArray::number(i) + "," +
               formats[i % 3] + "\n";
    QFile file(dir.filePath(QStringLiteral("cedule.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();

    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        const long long before = PictureSource::decodeCount();
        const QString out = dir.filePath(QStringLiteral("out%1").arg(threads));
        const Batch batch = loadBatch(file.fileName(), out);
        BatchSettings settings;
        settings.threads = threads;
        QStringList messages;
        EXPECT_EQ(runBatch(
                      batch, [&](const QString& m) { messages << m; }, settings),
                  ExitOk)
            << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 6);
        EXPECT_EQ(PictureSource::decodeCount() - before, 1) << "read with the sign, once for all six rows";
    }
}

} // namespace
