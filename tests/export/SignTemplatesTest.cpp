// Listing ready-made signs: families and titles from the sign, search without diacritics, a
// user's own sign in place of a shipped one of its name, bad files left out with a message.

#include "document/Backgrounds.h"
#include "document/SignFile.h"
#include "export/SignTemplates.h"
#include "pictures/PictureSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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

} // namespace
