// The sign file: what it keeps, what it refuses, and that the export from its embedded picture is
// the export from the picture's file.
#include "document/SignFile.h"
#include "export/SignExport.h"

#include "export/ExportTestSupport.h"
#include "pictures/PictureLoader.h"
#include "support/ImageCompare.h"
#include "support/LibraryEnglish.h"
#include "support/TestNames.h"
#include "support/TestPictures.h"

#include "support/Files.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The sign's first picture as its reading decoded it; null without one.
QImage loadedPicture(const SignDocument& d) { return d.pictureSource ? d.pictureSource->loaded(0) : QImage(); }

// A small PNG with a coloured block: its bytes are what a sign embeds.
QByteArray pictureBytes()
{
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 4; y < 16; ++y)
        for (int x = 5; x < 25; ++x)
            img.setPixel(x, y, qRgb(200, 20 + x, 30 + y));
    return pngBytes(img);
}

// Every field away from its default, so a field that is dropped or mixed up shows.
SignDocument composedDocument()
{
    SignDocument d;
    SignExportSettings& s = d.settings;
    s.width = 1000;
    s.height = 1411;
    s.frame = FrameWarning;
    s.background = makeColor(1, 2, 3);
    s.textColor = makeColor(250, 251, 252);
    s.textSize = 33;
    s.fitText = true;
    s.pictureSizePercent = 140;
    s.picturePath = QStringLiteral("značka.png");
    s.pictureData = pictureBytes();
    s.record = {true, false, true, 5, {true, makeColor(9, 8, 7), makeColor(6, 5, 4), makeColor(3, 2, 1)}};
    s.transparentColor = makeColor(0, 0, 0);
    s.blankPictureKeyed = true;
    s.standardLook = true;
    s.arrow = ArrowDirection::DownRight;
    s.textStyles = {true, true};
    d.text = QStringLiteral("Pozor, \"úraz\"\nŽluťoučký kůň\\n");
    d.capitals = true;
    d.maskColor = makeColor(10, 20, 30);
    d.format = ExportFormat::Gif;
    d.quality = 42;
    d.pictureRebuiltWidth = 777;
    d.page = {123, 321};
    return d;
}

QImage solidImage(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

QJsonObject composedJson() { return QJsonDocument::fromJson(signFileBytes(composedDocument())).object(); }

QByteArray bytesOf(const QJsonObject& o) { return QJsonDocument(o).toJson(); }

// An item of "morePictures" as the writer makes it, with `key` set to `value`.
QJsonObject morePicture(const char* key = nullptr, const QJsonValue& value = QJsonValue())
{
    QJsonObject item = composedJson();
    for (const QString& k : item.keys())
        if (k != QLatin1String("picture") && k != QLatin1String("pictureOperations") &&
            k != QLatin1String("pictureSize") && k != QLatin1String("transparentColor") &&
            k != QLatin1String("blankPictureKeyed"))
            item.remove(k);
    if (key)
        item.insert(QLatin1String(key), value);
    return item;
}

TEST(SignFile, KeepsEverythingThatMakesTheSign)
{
    const SignDocument original = composedDocument();
    const SignDocument read = parseSignFile(signFileBytes(original), QStringLiteral("a.tabelka"));
    const SignExportSettings& a = original.settings;
    const SignExportSettings& b = read.settings;
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.height, a.height);
    EXPECT_EQ(b.frame, a.frame);
    EXPECT_EQ(b.background, a.background);
    EXPECT_EQ(b.textColor, a.textColor);
    EXPECT_EQ(b.textSize, a.textSize);
    EXPECT_EQ(b.fitText, a.fitText);
    EXPECT_EQ(b.pictureSizePercent, a.pictureSizePercent);
    EXPECT_EQ(b.picturePath, a.picturePath);
    EXPECT_EQ(b.pictureData, a.pictureData);
    EXPECT_EQ(b.record, a.record);
    EXPECT_EQ(b.transparentColor, a.transparentColor);
    EXPECT_EQ(b.blankPictureKeyed, a.blankPictureKeyed);
    EXPECT_EQ(b.standardLook, a.standardLook);
    EXPECT_EQ(b.arrow, a.arrow);
    EXPECT_EQ(b.textStyles, a.textStyles);
    EXPECT_EQ(read.text, original.text);
    EXPECT_EQ(read.capitals, original.capitals);
    EXPECT_EQ(read.maskColor, original.maskColor);
    EXPECT_EQ(read.format, original.format);
    EXPECT_EQ(read.quality, original.quality);
    EXPECT_EQ(read.pictureRebuiltWidth, original.pictureRebuiltWidth);
    EXPECT_EQ(read.page, original.page);
    // The picture is decoded by the usual reader on reading.
    EXPECT_TRUE(imagesEqual(loadedPicture(read),
                            decodePicture(a.pictureData, QStringLiteral("png"), QStringLiteral("x")),
                            QStringLiteral("sign-file-picture")));
}

TEST(SignFile, CarriesAJpegPictureAndShowsItUpright)
{
    QFile jpeg(QStringLiteral(TABELKY_FIXTURES_DIR "/jpeg/jpeg-orientation-6.jpg"));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    SignDocument d = composedDocument();
    d.settings.picturePath = QStringLiteral("fotka.jpg");
    d.settings.pictureData = jpeg.readAll();
    const SignDocument read = parseSignFile(signFileBytes(d), QStringLiteral("a.tabelka"));
    EXPECT_EQ(read.settings.picturePath, QStringLiteral("fotka.jpg"));
    EXPECT_EQ(read.settings.pictureData, d.settings.pictureData);
    // Stored 16 x 24, turned upright by its EXIF orientation: red at the top left, white at the
    // bottom right (a JPEG's colours come back within a few levels).
    ASSERT_EQ(loadedPicture(read).size(), QSize(24, 16));
    EXPECT_LE(qGreen(loadedPicture(read).pixel(2, 2)) + qBlue(loadedPicture(read).pixel(2, 2)), 16);
    EXPECT_GE(qGreen(loadedPicture(read).pixel(21, 13)) + qBlue(loadedPicture(read).pixel(21, 13)), 2 * 247);
}

TEST(SignFile, AFileFromBeforeFittingDrawsTheTextAtItsSize)
{
    QJsonObject o = composedJson();
    ASSERT_TRUE(o.contains(QStringLiteral("fitText")));
    o.remove(QStringLiteral("fitText"));
    EXPECT_FALSE(parseSignFile(bytesOf(o), QStringLiteral("a.tabelka")).settings.fitText);
}

TEST(SignFile, AFileFromBeforeTheStandardLookKeepsItsColours)
{
    QJsonObject o = composedJson();
    ASSERT_EQ(o.value(QStringLiteral("standardLook")), QJsonValue(true));
    o.remove(QStringLiteral("standardLook"));
    const SignDocument read = parseSignFile(bytesOf(o), QStringLiteral("a.tabelka"));
    EXPECT_FALSE(read.settings.standardLook);
    SignDocument expected = composedDocument();
    expected.settings.standardLook = false;
    EXPECT_TRUE(read == expected);
}

TEST(SignFile, KeepsEachArrowByItsNameAndAFileFromBeforeTheArrowPointsLeft)
{
    for (const ArrowDirectionInfo& d : kArrowDirections) {
        SignDocument sign = composedDocument();
        sign.settings.layout = SignLayoutKind::Escape;
        sign.settings.arrow = d.direction;
        const QByteArray bytes = signFileBytes(sign);
        EXPECT_EQ(QJsonDocument::fromJson(bytes).object().value(QStringLiteral("arrow")).toString(),
                  QLatin1String(d.key));
        EXPECT_TRUE(parseSignFile(bytes, QStringLiteral("a.tabelka")) == sign) << d.key;
    }
    QJsonObject o = composedJson();
    ASSERT_TRUE(o.contains(QStringLiteral("arrow")));
    o.remove(QStringLiteral("arrow"));
    const SignDocument read = parseSignFile(bytesOf(o), QStringLiteral("a.tabelka"));
    SignDocument expected = composedDocument();
    expected.settings.arrow = ArrowDirection::Left;
    EXPECT_TRUE(read == expected);
    EXPECT_FALSE(read == composedDocument()) << "the arrow is part of the sign's equality";
}

TEST(SignFile, AFileFromBeforeTheTextStylesDrawsAllItsLinesAlike)
{
    QJsonObject o = composedJson();
    ASSERT_EQ(o.value(QStringLiteral("headingLine")), QJsonValue(true));
    ASSERT_EQ(o.value(QStringLiteral("secondLanguage")), QJsonValue(true));
    o.remove(QStringLiteral("headingLine"));
    o.remove(QStringLiteral("secondLanguage"));
    const SignDocument read = parseSignFile(bytesOf(o), QStringLiteral("a.tabelka"));
    SignDocument expected = composedDocument();
    expected.settings.textStyles = {};
    EXPECT_TRUE(read == expected);
    // Each style alone, as a file of this program writes it.
    for (const TextStyles styles : {TextStyles{true, false}, TextStyles{false, true}}) {
        SignDocument one = composedDocument();
        one.settings.textStyles = styles;
        EXPECT_EQ(parseSignFile(signFileBytes(one), QStringLiteral("a.tabelka")).settings.textStyles, styles);
    }
}

TEST(SignFile, IsReadableJsonWithColoursAsHex)
{
    const QJsonObject o = composedJson();
    EXPECT_EQ(o.value(QStringLiteral("type")).toString(), QStringLiteral("tabelka"));
    EXPECT_EQ(o.value(QStringLiteral("version")).toInt(), 1);
    EXPECT_EQ(o.value(QStringLiteral("frame")).toString(), QStringLiteral("vystraha"));
    EXPECT_EQ(o.value(QStringLiteral("layout")).toString(), QStringLiteral("na-vysku"));
    EXPECT_EQ(o.value(QStringLiteral("background")).toString(), QStringLiteral("#010203"));
    EXPECT_EQ(o.value(QStringLiteral("picture")).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("značka.png"));
    EXPECT_EQ(o.value(QStringLiteral("export")).toObject().value(QStringLiteral("format")).toString(),
              QStringLiteral("gif"));
}

TEST(SignFile, KnowsTheVectorFormatsAndTakesA4WhenNoPhysicalSizeIsGiven)
{
    for (const ExportFormat format : {ExportFormat::Pdf, ExportFormat::Svg}) {
        SignDocument d = composedDocument();
        d.format = format;
        EXPECT_EQ(parseSignFile(signFileBytes(d), QStringLiteral("a.tabelka")).format, format);
    }
    // A file saved before the physical size existed.
    QJsonObject o = composedJson();
    QJsonObject ex = o.value(QStringLiteral("export")).toObject();
    ex.remove(QStringLiteral("widthMm"));
    ex.remove(QStringLiteral("heightMm"));
    o.insert(QStringLiteral("export"), ex);
    EXPECT_EQ(parseSignFile(bytesOf(o), QStringLiteral("a.tabelka")).page, PageSizeMm{});
}

// The way to print: kept whole, and a file from before it prints as it did.
TEST(SignFile, KeepsTheWayToPrintAndAnOlderFileTakesTheStartingOne)
{
    SignDocument d = composedDocument();
    d.print = {600, Paper::Letter, true, 7, false, true, 5, 12, 4, true};
    const SignDocument read = parseSignFile(signFileBytes(d), QStringLiteral("a.tabelka"));
    EXPECT_EQ(read.print, d.print);

    QJsonObject o = QJsonDocument::fromJson(signFileBytes(d)).object();
    QJsonObject ex = o.value(QStringLiteral("export")).toObject();
    for (const char* key :
         {"dpi", "paper", "landscape", "margin", "fitPaper", "cropMarks", "bleed", "copies", "gap", "svgOutlines"}) {
        ASSERT_TRUE(ex.contains(QLatin1String(key))) << key;
        ex.remove(QLatin1String(key));
    }
    o.insert(QStringLiteral("export"), ex);
    EXPECT_EQ(parseSignFile(bytesOf(o), QStringLiteral("a.tabelka")).print, PrintSetup{});
}

TEST(SignFile, WithoutPictureKeepsTheBlankSquare)
{
    SignDocument d = composedDocument();
    d.settings.picturePath.clear();
    d.settings.pictureData.clear();
    const SignDocument read = parseSignFile(signFileBytes(d), QStringLiteral("a.tabelka"));
    EXPECT_TRUE(read.settings.picturePath.isEmpty());
    EXPECT_TRUE(read.settings.pictureData.isEmpty());
    EXPECT_TRUE(loadedPicture(read).isNull());
    EXPECT_TRUE(read.settings.blankPictureKeyed);
}

// A sign of several pictures: each comes back with its own file, bytes, operations, size and
// transparent colour, in its place, whichever the window was acting on when it was saved.
TEST(SignFile, KeepsEveryPictureInItsOrder)
{
    SignDocument original = composedDocument();
    std::vector<SignPicture> pictures = signPictures(original);
    SignPicture blank;
    blank.blankKeyed = true;
    blank.transparentColor = makeColor(1, 200, 3);
    recordTurn(blank.record, 2);
    blank.sizePercent = 55;
    SignPicture third;
    third.path = QStringLiteral("třetí.png");
    third.data = pngBytes(solidImage(12, 30, qRgb(0, 0, 200)));
    recordMirrorX(third.record);
    recordMask(third.record, kWhite, makeColor(5, 6, 7));
    third.transparentColor = makeColor(7, 7, 7);
    third.sizePercent = 150;
    pictures.push_back(blank);
    pictures.push_back(third);
    setSignPictures(original, pictures, 2); // the third is the one acted on

    const QByteArray bytes = signFileBytes(original);
    const SignDocument read = parseSignFile(bytes, QStringLiteral("a.tabelka"));
    EXPECT_TRUE(read == original);
    EXPECT_EQ(read.settings.activePicture, 0) << "a sign opens acting on its first picture";
    const std::vector<SignPicture> back = signPictures(read);
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back[i], pictures[i]) << i;
    // The first stays where an older program reads its one picture.
    EXPECT_EQ(read.settings.picturePath, QStringLiteral("značka.png"));
    EXPECT_EQ(read.settings.pictureSizePercent, 140);
    // Each embedded picture is decoded as it is read.
    EXPECT_FALSE(back[1].source) << "the blank square has nothing to decode";
    ASSERT_TRUE(back[2].source);
    EXPECT_TRUE(imagesEqual(back[2].source->pixels(), solidImage(12, 30, qRgb(0, 0, 200)), QStringLiteral("third")));
    // And written again, the file is the same.
    EXPECT_EQ(signFileBytes(read), bytes);

    // Listing reads every picture's name and none of their bytes.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tři.tabelka"));
    writeSignFile(original, path);
    const SignDocument listed = readSignFileFields(path);
    const std::vector<SignPicture> names = signPictures(listed);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2].path, QStringLiteral("třetí.png"));
    EXPECT_TRUE(names[2].data.isEmpty());
    EXPECT_EQ(names[1].sizePercent, 55);
}

// The bytes of a later picture are skipped by the listing as the first one's are, so a sign of
// large pictures lists within the fields' limit.
TEST(SignFile, ListingSkipsTheBytesOfEveryPicture)
{
    QJsonObject o = composedJson();
    const QString large(static_cast<qsizetype>(kMaxSignFileFieldsBytes) + 1000, QLatin1Char('A'));
    o.insert(QStringLiteral("morePictures"),
             QJsonArray{morePicture("picture", QJsonObject{{QStringLiteral("name"), QStringLiteral("velký.png")},
                                                           {QStringLiteral("data"), large}})});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velká.tabelka"));
    writeSignFileBytes(bytesOf(o), path);
    const SignDocument listed = readSignFileFields(path);
    ASSERT_EQ(listed.settings.otherPictures.size(), 1u);
    EXPECT_EQ(listed.settings.otherPictures[0].path, QStringLiteral("velký.png"));
}

// A file from before the list of pictures opens as the one-picture sign it was and is written
// back without a list.
TEST(SignFile, AFileOfOnePictureStaysOneOfOnePicture)
{
    const SignDocument old =
        readSignFile(QStringLiteral(TABELKY_FIXTURES_DIR "/sign-files/sound-with-picture.tabelka"));
    EXPECT_EQ(signPictureCount(old.settings), 1);
    EXPECT_EQ(old.settings.layout, SignLayoutKind::Portrait);
    EXPECT_FALSE(loadedPicture(old).isNull());
    const QJsonObject written = QJsonDocument::fromJson(signFileBytes(old)).object();
    EXPECT_FALSE(written.contains(QStringLiteral("morePictures")));
    EXPECT_FALSE(
        QJsonDocument::fromJson(signFileBytes(composedDocument())).object().contains(QStringLiteral("morePictures")));
}

TEST(SignFile, NewerFileWithUnknownFieldsOpens)
{
    QJsonObject o = composedJson();
    o.insert(QStringLiteral("gradient"), QJsonObject{{QStringLiteral("from"), QStringLiteral("#FFFFFF")}});
    QJsonObject ex = o.value(QStringLiteral("export")).toObject();
    ex.insert(QStringLiteral("dpi"), 300);
    o.insert(QStringLiteral("export"), ex);
    const SignDocument read = parseSignFile(bytesOf(o), QStringLiteral("a.tabelka"));
    EXPECT_EQ(read.settings.width, 1000);
}

// A change to the composed file and the words the message must hold.
struct Hostile {
    const char* name;
    std::function<QByteArray()> bytes;
    const char* expected;
};

QByteArray with(const char* key, const QJsonValue& value)
{
    QJsonObject o = composedJson();
    o.insert(QLatin1String(key), value);
    return bytesOf(o);
}

QByteArray without(const char* key)
{
    QJsonObject o = composedJson();
    o.remove(QLatin1String(key));
    return bytesOf(o);
}

QByteArray withPicture(const char* key, const QJsonValue& value)
{
    QJsonObject o = composedJson();
    QJsonObject p = o.value(QStringLiteral("picture")).toObject();
    p.insert(QLatin1String(key), value);
    o.insert(QStringLiteral("picture"), p);
    return bytesOf(o);
}

QByteArray withExport(const char* key, const QJsonValue& value)
{
    QJsonObject o = composedJson();
    QJsonObject p = o.value(QStringLiteral("export")).toObject();
    p.insert(QLatin1String(key), value);
    o.insert(QStringLiteral("export"), p);
    return bytesOf(o);
}

// The composed sign with `more` as its list of later pictures.
QByteArray withMorePictures(const QJsonValue& more) { return with("morePictures", more); }

class SignFileRefuses : public ::testing::TestWithParam<Hostile> {};

TEST_P(SignFileRefuses, WithAMessageNamingTheProblem)
{
    try {
        parseSignFile(GetParam().bytes(), QStringLiteral("zlá.tabelka"));
        FAIL() << "accepted";
    } catch (const TabelkyError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QStringLiteral("zlá.tabelka")) || message.contains(QStringLiteral("značka.png")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().expected))) << message.toStdString();
        EXPECT_EQ(libraryEnglishIn(message, QStringLiteral("zlá.tabelka")).toStdString(), "") << message.toStdString();
    }
}

const QByteArray kBrokenPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x');

// A NUL in the picture's name read from the file neither cuts the message short nor vanishes.
TEST(SignFileMessages, ANulInTheEmbeddedNameIsShownAndTheMessageStaysWhole)
{
    QJsonObject o = composedJson();
    QJsonObject p = o.value(QStringLiteral("picture")).toObject();
    p.insert(QStringLiteral("name"), QString(QStringLiteral("zna")) + QChar(0) + QStringLiteral("čka.png"));
    p.insert(QStringLiteral("data"), QString::fromLatin1(kBrokenPng.toBase64()));
    o.insert(QStringLiteral("picture"), p);
    try {
        parseSignFile(bytesOf(o), QStringLiteral("zlá.tabelka"));
        FAIL() << "accepted";
    } catch (const TabelkyError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QStringLiteral("zna") + QChar(0x2400) + QStringLiteral("čka.png")))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QLatin1Char('.'))) << "cut short: " << message.toStdString();
        EXPECT_EQ(libraryEnglishIn(message, QStringLiteral("zlá.tabelka")).toStdString(), "") << message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, SignFileRefuses,
    ::testing::Values(
        Hostile{"empty", [] { return QByteArray(); }, "JSON"},
        Hostile{"notJson", [] { return QByteArray("GIF89a"); }, "JSON"},
        Hostile{"truncated", [] { return signFileBytes(composedDocument()).left(200); }, "JSON"},
        Hostile{"array", [] { return QByteArray("[1,2]"); }, "není to soubor tabelky"},
        Hostile{"otherType", [] { return with("type", QStringLiteral("obrázek")); }, "type"},
        Hostile{"newerVersion", [] { return with("version", 2); }, "novější verze"},
        Hostile{"versionZero", [] { return with("version", 0); }, "verze"},
        Hostile{"versionAsText", [] { return with("version", QStringLiteral("1")); }, "verze"},
        Hostile{"missingText", [] { return without("text"); }, "chybí v ní údaj „text“"},
        Hostile{"missingExport", [] { return without("export"); }, "„export“"},
        Hostile{"textSizeAsText", [] { return with("textSize", QStringLiteral("15")); }, "„textSize“"},
        Hostile{"textSizeOutOfRange", [] { return with("textSize", 41); }, "od 10 do 40"},
        Hostile{"textSizeFraction", [] { return with("textSize", 15.5); }, "„textSize“"},
        Hostile{"pictureSizeHuge", [] { return with("pictureSize", 1e300); }, "od 50 do 150"},
        Hostile{"unknownFrame", [] { return with("frame", QStringLiteral("kruh")); }, "vystraha"},
        // A sign a newer program laid out otherwise is not drawn as today's sign.
        Hostile{"newerLayout", [] { return with("layout", QStringLiteral("kruhovy-objezd")); },
                "rozvržení „kruhovy-objezd“, které tento program neumí nakreslit; otevřete ji novější verzí"},
        Hostile{"layoutAsNumber", [] { return with("layout", 1); }, "„layout“"},
        Hostile{"unknownArrow", [] { return with("arrow", QStringLiteral("dozadu")); }, "vpravo-dolu"},
        Hostile{"badColour", [] { return with("background", QStringLiteral("#GG0000")); }, "#RRGGBB"},
        Hostile{"shortColour", [] { return with("textColor", QStringLiteral("#FFF")); }, "„textColor“"},
        Hostile{"widthTooLarge", [] { return withExport("width", 5001); }, "„export.width“"},
        Hostile{"unknownFormat", [] { return withExport("format", QStringLiteral("tiff")); }, "„export.format“"},
        Hostile{"qualityZero", [] { return withExport("quality", 0); }, "„export.quality“"},
        Hostile{"pageBeyondA0", [] { return withExport("widthMm", 842); }, "„export.widthMm“"},
        Hostile{"pageHeightMissing", [] { return withExport("heightMm", QJsonValue()); }, "„export.heightMm“"},
        Hostile{"operationsAsArray", [] { return with("pictureOperations", QJsonArray{}); }, "„pictureOperations“"},
        Hostile{"badBase64", [] { return withPicture("data", QStringLiteral("@@@@")); }, "base64"},
        Hostile{"emptyPicture", [] { return withPicture("data", QString()); }, "base64"},
        Hostile{"pictureTheReadersRefuse",
                [] { return withPicture("data", QString::fromLatin1(kBrokenPng.toBase64())); }, "značka.png"},
        Hostile{"pictureOfUnknownKind", [] { return withPicture("name", QStringLiteral("značka.tif")); }, "příponu"},
        Hostile{"pictureWithCapitalExtension", [] { return withPicture("name", QStringLiteral("značka.PNG")); },
                "příponu „bmp“, „gif“, „jpeg“, „jpg“, „png“ nebo „svg“ psanou malými písmeny"},
        Hostile{"pictureWithoutName", [] { return withPicture("name", QStringLiteral("/")); }, "picture.name"},
        Hostile{"morePicturesNotAList", [] { return withMorePictures(QJsonObject{}); }, "„morePictures“"},
        Hostile{"morePictureNotAnObject", [] { return withMorePictures(QJsonArray{1}); }, "„morePictures[0]“"},
        Hostile{"fivePictures",
                [] {
                    return withMorePictures(QJsonArray{morePicture(), morePicture(), morePicture(), morePicture()});
                },
                "nejvýše 4"},
        Hostile{"morePictureSizeOutOfRange",
                [] {
                    return withMorePictures(QJsonArray{morePicture(), morePicture("pictureSize", 151)});
                },
                "„morePictures[1].pictureSize“"},
        Hostile{"morePictureWithoutOperations",
                [] {
                    QJsonObject item = morePicture();
                    item.remove(QStringLiteral("pictureOperations"));
                    return withMorePictures(QJsonArray{item});
                },
                "chybí v ní údaj „morePictures[0].pictureOperations“"},
        Hostile{"morePictureTheReadersRefuse",
                [] {
                    return withMorePictures(QJsonArray{morePicture(
                        "picture", QJsonObject{{QStringLiteral("name"), QStringLiteral("značka.png")},
                                               {QStringLiteral("data"), QString::fromLatin1(kBrokenPng.toBase64())}})});
                },
                "značka.png"},
        Hostile{"morePictureBadBase64",
                [] {
                    return withMorePictures(QJsonArray{
                        morePicture("picture", QJsonObject{{QStringLiteral("name"), QStringLiteral("druhá.png")},
                                                           {QStringLiteral("data"), QStringLiteral("@@")}})});
                },
                "„morePictures[0].picture.data“"},
        Hostile{"textTooLong", [] { return with("text", QString(kMaxSignTextLength + 1, QLatin1Char('a'))); }, "delší"},
        Hostile{"deepNesting", [] { return QByteArray(100000, '[') + QByteArray(100000, ']'); }, "vnořeny"},
        Hostile{"deepNestingInsideAField",
                [] {
                    QByteArray b = signFileBytes(composedDocument());
                    b.insert(1, "\"future\": " + QByteArray(kMaxSignFileNesting, '[') +
                                    QByteArray(kMaxSignFileNesting, ']') + ",");
                    return b;
                },
                "vnořeny"}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

TEST(SignFile, BracketsInsideTextDoNotCountAsNesting)
{
    SignDocument d = composedDocument();
    d.text = QString(200, QLatin1Char('[')) + QStringLiteral("\\\"{");
    EXPECT_EQ(parseSignFile(signFileBytes(d), QStringLiteral("a.tabelka")).text, d.text);
}

TEST(SignFile, ReadingRefusesHugeFilesPipesAndMissingFiles)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("obří.tabelka"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(4LL * 1024 * 1024 * 1024)); // sparse: costs no disk
    }
    const QString pipe = dir.filePath(QStringLiteral("roura.tabelka"));
    ASSERT_EQ(makePipe(pipe), kFoldersHoldPipes);
    const struct {
        QString path;
        const char* expected;
    } cases[] = {{huge, "příliš velký"},
                 {pipe, "není to obyčejný soubor"},
                 {dir.filePath(QStringLiteral("není.tabelka")), "není.tabelka"}};
    for (const auto& c : cases) {
        if (c.path == pipe && !kFoldersHoldPipes)
            continue;
        try {
            readSignFile(c.path);
            ADD_FAILURE() << "accepted " << c.path.toStdString();
        } catch (const SignFileError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.expected))) << e.what();
        }
    }
}

TEST(SignFile, SavingReplacesOnlyWhenComplete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.tabelka"));
    writeSignFile(composedDocument(), path);
    EXPECT_EQ(readSignFile(path).settings.pictureData, pictureBytes());
    EXPECT_EQ(fileBytes(path), signFileBytes(composedDocument()));

    // A folder of the name is never replaced, and nothing is left beside it.
    const QString folder = dir.filePath(QStringLiteral("složka.tabelka"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_THROW(writeSignFile(composedDocument(), folder), SignFileError);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Into a folder that does not exist: an error, not a silent success.
    EXPECT_THROW(writeSignFile(composedDocument(), dir.filePath(QStringLiteral("není/a.tabelka"))), SignFileError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

TEST(SignFile, ExportFromEmbeddedBytesIsTheExportFromTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("značka.png"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pictureBytes());
    }
    SignExportSettings fromFile = composedDocument().settings;
    fromFile.width = 300;
    fromFile.height = 423;
    fromFile.picturePath = path;
    fromFile.pictureData.clear();
    SignExportSettings fromBytes = fromFile;
    fromBytes.picturePath = QStringLiteral("značka.png");
    fromBytes.pictureData = pictureBytes();
    std::unique_ptr<Bitmap> a;
    std::unique_ptr<Bitmap> b;
    const auto signA = exportSign(resolveSign(fromFile), a);
    ASSERT_TRUE(QFile::remove(path)) << "the bytes need no file";
    const auto signB = exportSign(resolveSign(fromBytes), b);
    EXPECT_TRUE(imagesEqual(signB->image(), signA->image(), QStringLiteral("sign-from-bytes")));
}

// The hand-made fixtures that also seed the sign file fuzzer (make-sign-fixtures.py).
struct SignFixture {
    const char* file;
    const char* refusalSays; // nullptr: the sign opens
};

void PrintTo(const SignFixture& f, std::ostream* os) { *os << f.file; }

const SignFixture kSignFixtures[] = {
    {"sound-with-picture.tabelka", nullptr},
    {"sound-without-picture.tabelka", nullptr},
    {"newer-with-extra-fields.tabelka", nullptr},
    {"version-2.tabelka", "novější verze"},
    {"deep-nesting.tabelka", "vnořeny"},
    {"picture-huge-dimensions.tabelka", "příliš velký"},
    {"picture-truncated.tabelka", "useknuty.png"},
    {"picture-of-another-kind.tabelka", "prevleceny.png"},
    {"text-size-as-text.tabelka", "„textSize“"},
    {"width-huge-number.tabelka", "„export.width“"},
    {"mask-wrong-shape.tabelka", "„pictureOperations.mask“"},
    {"missing-operations.tabelka", "chybí v ní údaj „pictureOperations“"},
    {"bad-base64.tabelka", "base64"},
    {"binary-garbage.tabelka", "JSON"},
};

const QString kSignFixtureFolder = QStringLiteral(TABELKY_FIXTURES_DIR "/sign-files");

class SignFileFixture : public ::testing::TestWithParam<SignFixture> {};

TEST_P(SignFileFixture, OpensOrIsRefusedByName)
{
    const SignFixture& f = GetParam();
    const QString path = kSignFixtureFolder + QLatin1Char('/') + QString::fromUtf8(f.file);
    try {
        const SignDocument d = readSignFile(path);
        EXPECT_EQ(f.refusalSays, nullptr) << "opened, but must be refused";
        EXPECT_EQ(d.settings.picturePath.isEmpty(), loadedPicture(d).isNull());
    } catch (const TabelkyError& e) {
        ASSERT_NE(f.refusalSays, nullptr) << "refused, but must open: " << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(f.refusalSays))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SignFileFixture, ::testing::ValuesIn(kSignFixtures),
                         [](const auto& info) { return testNameOf(info.param.file); });

TEST(SignFileFixtures, EveryFixtureHasItsExpectation)
{
    QStringList listed;
    for (const SignFixture& f : kSignFixtures)
        listed << QString::fromUtf8(f.file);
    const QStringList files = QDir(kSignFixtureFolder).entryList(QDir::Files);
    EXPECT_FALSE(files.isEmpty());
    for (const QString& file : files)
        EXPECT_TRUE(listed.contains(file)) << file.toStdString() << " has no row in kSignFixtures";
    for (const QString& file : listed)
        EXPECT_TRUE(files.contains(file)) << file.toStdString() << " is missing";
}

// A picture file that is not there is said in one message, whichever reading of it finds out.
TEST(MissingPicture, EveryReadingSaysTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    std::vector<std::pair<const char*, std::function<void()>>> readings = {
        {"the check before loading", [&] { requirePictureFile(path); }},
        {"loading",
         [&] {
             Bitmap b;
             LoadPicture(b, path);
         }},
        {"the bytes for a reader of its own", [&] { readPictureBytes(path); }},
        {"the bytes for a sign file", [&] { readPictureFileBytes(path); }},
    };
    QStringList said;
    for (const auto& [name, read] : readings) {
        try {
            read();
            ADD_FAILURE() << name << " read a file that is not there";
        } catch (const std::exception& e) {
            said << QString::fromUtf8(e.what());
        }
    }
    ASSERT_EQ(said.size(), 4);
    for (const QString& message : said)
        EXPECT_EQ(
            message.toStdString(),
            "Obrázek „logo.png“ neexistuje: byl smazán, přesunut nebo přejmenován, nebo je v cestě k němu chyba.");
}

} // namespace
