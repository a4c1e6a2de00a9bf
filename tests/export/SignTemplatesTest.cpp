// Listing ready-made signs: families and titles from the sign, search without diacritics, a
// user's own sign in place of a shipped one of its name, bad files left out with a message.

#include "document/Backgrounds.h"
#include "document/SignFile.h"
#include "export/SignExport.h"
#include "export/SignTemplates.h"
#include "pictures/PictureSearch.h"
#include "pixels/Errors.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace {

// The sign's first picture as its reading decoded it; null without one.
QImage loadedPicture(const SignDocument& d) { return d.pictureSource ? d.pictureSource->loaded(0) : QImage(); }

SignDocument signOf(FrameStyle frame, int backgroundItem, const QString& text)
{
    SignDocument d;
    d.settings.frame = frame;
    d.settings.background = backgroundOfItem(backgroundItem);
    d.text = text;
    return d;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(SignTemplates, FamilyAndTitleComeFromTheSign)
{
    const struct {
        FrameStyle frame;
        int item;
        TemplateFamily family;
    } kCases[] = {
        {FrameProhibition, 1, TemplateFamily::Prohibition},
        {FrameWarning, 3, TemplateFamily::Warning},
        {FrameMandatory, 4, TemplateFamily::Mandatory},
        {FrameNone, 5, TemplateFamily::Escape},
        {FrameNone, 1, TemplateFamily::Fire},
        {FrameNone, 4, TemplateFamily::Information},
        {FrameNone, 0, TemplateFamily::Information},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(templateFamily(signOf(c.frame, c.item, {})), c.family) << c.frame << " " << c.item;
    EXPECT_EQ(templateTitle(signOf(FrameWarning, 3, QStringLiteral("Pozor!\nElektrické  zařízení\n"))),
              QStringLiteral("Pozor! Elektrické zařízení"));
}

TEST(SignTemplates, SearchIgnoresDiacriticsAndCase)
{
    SignTemplate t;
    t.name = QStringLiteral("zakaz-koureni");
    t.title = QStringLiteral("Zákaz kouření");
    for (const char* query : {"koureni", "KOUŘENÍ", "zakaz kour", "Zákaz", "  ", "koureni zakaz"})
        EXPECT_TRUE(t.matches(QString::fromUtf8(query))) << query;
    for (const char* query : {"vstup", "koureni vstup", "kourenix"})
        EXPECT_FALSE(t.matches(QString::fromUtf8(query))) << query;
    EXPECT_EQ(searchFolded(QStringLiteral("Žluťoučký KŮŇ úpěl ďábelské ódy")),
              QStringLiteral("zlutoucky kun upel dabelske ody"));
}

// A layout other than the portrait sign's, and an escape sign's arrow, are named beside the title
// and found by their words; the portrait sign is found by its title alone, as it always was.
TEST(SignTemplates, TheLayoutAndTheArrowAreNamedAndFound)
{
    struct Case {
        SignLayoutKind layout;
        ArrowDirection arrow;
        const char* label;
        const char* found;
        const char* notFound;
    };
    const Case cases[] = {
        {SignLayoutKind::Portrait, ArrowDirection::Left, "Nouzový východ", "vychod", "vlevo"},
        {SignLayoutKind::Landscape, ArrowDirection::Left, "Nouzový východ (na šířku)", "vychod na sirku", "vlevo"},
        {SignLayoutKind::TextOnly, ArrowDirection::Up, "Nouzový východ (jen text)", "jen text", "nahoru"},
        {SignLayoutKind::Escape, ArrowDirection::UpLeft, "Nouzový východ (úniková cesta, vlevo nahoru)",
         "vychod vlevo nahoru", "vpravo"},
    };
    for (const Case& c : cases) {
        SignTemplate t;
        t.name = QStringLiteral("vychod");
        t.title = QStringLiteral("Nouzový východ");
        t.layout = c.layout;
        t.arrow = c.arrow;
        EXPECT_EQ(templateLabel(t), QString::fromUtf8(c.label));
        EXPECT_TRUE(t.matches(QString::fromUtf8(c.found))) << c.found;
        EXPECT_FALSE(t.matches(QString::fromUtf8(c.notFound))) << c.notFound;
    }
    // The shipped signs list the layout and arrow their files hold.
    const TemplateListing listing = listTemplates({QStringLiteral(TABELKY_SOURCE_DIR "/vzory")});
    const auto sign = std::find_if(listing.templates.begin(), listing.templates.end(), [](const SignTemplate& t) {
        return t.name == QLatin1String("unikovy-vychod-vpravo-dolu");
    });
    ASSERT_NE(sign, listing.templates.end());
    EXPECT_EQ(sign->layout, SignLayoutKind::Escape);
    EXPECT_EQ(sign->arrow, ArrowDirection::DownRight);
}

TEST(SignTemplates, OwnSignsJoinAndBadFilesAreLeftOutWithAMessage)
{
    QTemporaryDir shipped, own;
    writeSignFile(signOf(FrameProhibition, 1, QStringLiteral("Zákaz kouření")),
                  QDir(shipped.path()).filePath(QStringLiteral("zakaz-koureni.tabelka")));
    writeSignFile(signOf(FrameMandatory, 4, QStringLiteral("Používejte ochranu sluchu")),
                  QDir(shipped.path()).filePath(QStringLiteral("ochrana-sluchu.tabelka")));
    // The user's own sign of a shipped name stands in its place; another joins the list.
    writeSignFile(signOf(FrameProhibition, 1, QStringLiteral("Zákaz kouření v celém areálu")),
                  QDir(own.path()).filePath(QStringLiteral("zakaz-koureni.tabelka")));
    writeSignFile(signOf(FrameNone, 5, QStringLiteral("Sraz evakuovaných")),
                  QDir(own.path()).filePath(QStringLiteral("sraz.tabelka")));
    // Broken and hostile files, and a file of another kind, which is not listed at all.
    writeBytes(QDir(own.path()).filePath(QStringLiteral("rozbity.tabelka")), "{\"version\": 1, \"frame\":");
    writeBytes(QDir(own.path()).filePath(QStringLiteral("hluboky.tabelka")), QByteArray(100000, '['));
    writeBytes(QDir(own.path()).filePath(QStringLiteral("smeti.tabelka")), QByteArray("\x00\xff\x12garbage", 10));
    writeBytes(QDir(own.path()).filePath(QStringLiteral("poznamka.txt")), "not a sign");

    const TemplateListing listing =
        listTemplates({shipped.path(), own.path(), QDir(own.path()).filePath(QStringLiteral("chybi"))});
    QStringList titles;
    for (const SignTemplate& t : listing.templates)
        titles << t.title;
    // By family (prohibition, mandatory, escape), then title.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Zákaz kouření v celém areálu"),
                                   QStringLiteral("Používejte ochranu sluchu"), QStringLiteral("Sraz evakuovaných")}));
    ASSERT_EQ(listing.problems.size(), 3) << listing.problems.join(QLatin1Char('\n')).toStdString();
    for (const char* name : {"rozbity.tabelka", "hluboky.tabelka", "smeti.tabelka"})
        EXPECT_EQ(listing.problems.filter(QString::fromLatin1(name)).size(), 1) << name;
}

// The listing reads a file's fields and skips its picture: what it reads is the sign less its
// picture's bytes, for files with and without a picture and with texts that look like JSON.
TEST(SignTemplates, TheFieldsAreReadAsTheWholeFileHasThemWithoutThePicture)
{
    QTemporaryDir dir;
    const QByteArray png = fileBytes(QStringLiteral(TABELKY_FIXTURES_DIR "/png-transparency.png"));
    ASSERT_FALSE(png.isEmpty());
    const struct {
        const char* name;
        const char* text;
        bool picture;
    } kCases[] = {
        {"bez-obrazku", "Zákaz vstupu", false},
        {"s-obrazkem", "Pozor!\nVysoké napětí", true},
        {"uvozovky", "\"picture\": {\"data\": \"x\\\"\\\\\"}", true},
        {"lomitka", "C:\\\\data\\\\", true},
    };
    for (const auto& c : kCases) {
        SignDocument sign = signOf(FrameWarning, 3, QString::fromUtf8(c.text));
        if (c.picture) {
            sign.settings.picturePath = QStringLiteral("obrazek.png");
            sign.settings.pictureData = png;
        }
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(c.name) + QStringLiteral(".tabelka"));
        writeSignFile(sign, path);
        SignDocument expected = readSignFile(path);
        EXPECT_EQ(loadedPicture(expected).isNull(), !c.picture) << c.name;
        expected.settings.pictureData.clear();
        expected.pictureSource.reset();
        const SignDocument fields = readSignFileFields(path);
        EXPECT_TRUE(fields == expected) << c.name;
        EXPECT_EQ(fields.text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(fields.settings.picturePath, c.picture ? QStringLiteral("obrazek.png") : QString()) << c.name;
        EXPECT_TRUE(fields.settings.pictureData.isEmpty()) << c.name;
        EXPECT_TRUE(loadedPicture(fields).isNull()) << c.name;
    }
}

// A picture is neither kept nor decoded while listing: a damaged one lists (and is refused when the
// sign is read whole), and a large one costs the listing nothing; fields beyond their room are
// refused, whatever the picture.
TEST(SignTemplates, ListingNeitherKeepsNorDecodesPictures)
{
    QTemporaryDir dir;
    SignDocument damaged = signOf(FrameWarning, 3, QStringLiteral("Poškozený obrázek"));
    damaged.settings.picturePath = QStringLiteral("poskozeny.png");
    damaged.settings.pictureData = QByteArray("\x89PNG\r\n\x1a\n and nothing more");
    const QString damagedPath = QDir(dir.path()).filePath(QStringLiteral("poskozeny.tabelka"));
    writeBytes(damagedPath, signFileBytes(damaged));
    EXPECT_THROW(readSignFile(damagedPath), PictureReadError);

    // A picture's data longer than the fields' room (and not a picture a reader takes), and a sign whose unknown field
    // (which a later program might write) is longer than the fields' room.
    SignDocument large = signOf(FrameProhibition, 1, QStringLiteral("Velký obrázek"));
    large.settings.picturePath = QStringLiteral("velky.png");
    large.settings.pictureData = QByteArray(kMaxSignFileFieldsBytes * 2, 'x');
    writeBytes(QDir(dir.path()).filePath(QStringLiteral("velky.tabelka")), signFileBytes(large));
    QByteArray wordy = signFileBytes(signOf(FrameNone, 5, QStringLiteral("Upovídaná")));
    wordy.insert(wordy.indexOf('{') + 1, "\"note\": \"" + QByteArray(kMaxSignFileFieldsBytes, 'n') + "\",");
    writeBytes(QDir(dir.path()).filePath(QStringLiteral("upovidana.tabelka")), wordy);

    const TemplateListing listing = listTemplates({dir.path()});
    QStringList titles;
    for (const SignTemplate& t : listing.templates)
        titles << t.title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Velký obrázek"), QStringLiteral("Poškozený obrázek")}));
    ASSERT_EQ(listing.problems.size(), 1) << listing.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(listing.problems.front().contains(QStringLiteral("upovidana.tabelka")));
    EXPECT_TRUE(listing.problems.front().contains(QStringLiteral("kromě obrázku")))
        << listing.problems.front().toStdString();
}

} // namespace

namespace {

// A name of a sign file that is no file is left out with a line that says why, as a file that
// cannot be read is; a pipe is neither opened nor waited on.
TEST(SignTemplates, NamesThatAreNoFileAreLeftOutSayingWhy)
{
    QTemporaryDir own;
    const auto at = [&](const char* name) { return own.filePath(QString::fromUtf8(name)); };
    SignDocument good;
    good.text = QStringLiteral("Dobrá");
    writeSignFile(good, at("dobra.tabelka"));
#if !defined(_WIN32) // Windows has no named pipes among a folder's files, nor links a program makes
    ASSERT_EQ(mkfifo(QFile::encodeName(at("roura.tabelka")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(at("nikde"), at("odkaz.tabelka")));
    ASSERT_TRUE(QFile::link(at("kruh.tabelka"), at("kruh.tabelka")));
#endif
    ASSERT_TRUE(QDir(own.path()).mkdir(QStringLiteral("slozka.tabelka")));

    const TemplateListing listing = listTemplates({own.path()});
    ASSERT_EQ(listing.templates.size(), 1u);
    EXPECT_EQ(listing.templates.front().title, QStringLiteral("Dobrá"));
    const struct {
        const char* name;
        const char* why;
    } expected[] = {
        {"slozka.tabelka", "složka"},
#if !defined(_WIN32)
        {"roura.tabelka", "roura"},
        {"odkaz.tabelka", "neexistuje"},
        {"kruh.tabelka", "v kruhu"},
#endif
    };
    ASSERT_EQ(listing.problems.size(), static_cast<qsizetype>(std::size(expected)))
        << listing.problems.join(QLatin1Char('\n')).toStdString();
    for (const auto& e : expected) {
        const QString name = QString::fromUtf8(e.name);
        const auto line = std::find_if(listing.problems.begin(), listing.problems.end(), [&](const QString& p) {
            return p.contains(QStringLiteral("„") + QDir::toNativeSeparators(at(e.name)));
        });
        ASSERT_NE(line, listing.problems.end()) << e.name;
        EXPECT_TRUE(line->contains(QStringLiteral("vynechán"))) << line->toStdString();
        EXPECT_TRUE(line->contains(QString::fromUtf8(e.why))) << line->toStdString();
    }
}

} // namespace

namespace {

// The small picture of a sign shows it whole in its own proportion, centred on white in the
// frame; a portrait sign in a frame of its proportion fills it, as its export does.
TEST(SignInFramePicture, EachLayoutInItsProportionCentredInTheFrame)
{
    const QSize frame(96, 135);
    struct Case {
        SignLayoutKind layout;
        QRect sign; // where the sign lies: worked out from the proportion
    };
    // 2 : 1 across 96 is 48 high from row (135 - 48) / 2 = 43; 1 : 1 is 96 from row 19.
    const Case cases[] = {
        {SignLayoutKind::Portrait, QRect(0, 0, 96, 135)},
        {SignLayoutKind::Landscape, QRect(0, 43, 96, 48)},
        {SignLayoutKind::TextOnly, QRect(0, 43, 96, 48)},
        {SignLayoutKind::SymbolOnly, QRect(0, 19, 96, 96)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(signLayoutInfo(c.layout).key);
        SignDocument d;
        d.settings.layout = c.layout;
        d.settings.background = kSafetyBlue;
        d.text = QStringLiteral("Ab");
        const QImage image = signInFramePicture(d, frame);
        ASSERT_EQ(image.size(), frame);
        const QRgb blue = qRgb(colorRed(kSafetyBlue), colorGreen(kSafetyBlue), colorBlue(kSafetyBlue));
        int blueOutside = 0, blueInside = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const bool isBlue = image.pixel(x, y) == blue;
                (c.sign.contains(x, y) ? blueInside : blueOutside) += isBlue;
            }
        EXPECT_EQ(blueOutside, 0) << "white around the sign";
        if (c.layout != SignLayoutKind::SymbolOnly) {
            EXPECT_GT(blueInside, 0) << "its band, panel or plate";
        }
        // The sign's own export at its size, drawn at its place.
        SignExportSettings s = d.settings;
        s.width = c.sign.width();
        s.height = c.sign.height();
        s.lines = {QStringLiteral("Ab")};
        std::unique_ptr<Bitmap> picture;
        EXPECT_EQ(image.copy(c.sign), exportSign(resolveSign(s), picture)->image());
    }
}

} // namespace
