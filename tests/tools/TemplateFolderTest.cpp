// The ready-made signs shipped in vzory/: exactly what make_templates composes, at least sixty,
// every family and every layout among them, each opening with the standard look and, where its
// layout shows one, a pictogram of tabelky/.

#include "document/SignFile.h"
#include "export/SignTemplates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QDir shippedTemplates() { return QDir(QStringLiteral(TABELKY_SOURCE_DIR "/vzory")); }

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

TEST(TemplateFolder, IsWhatTheGeneratorComposes)
{
    QTemporaryDir out;
    QProcess p;
    p.start(QStringLiteral(TABELKY_BIN_DIR "/make_templates"),
            {QStringLiteral(TABELKY_SOURCE_DIR "/tabelky"), out.path()});
    ASSERT_TRUE(p.waitForFinished(-1));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList made = QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(made, shippedTemplates().entryList(QDir::Files | QDir::Hidden, QDir::Name))
        << "run: make_templates tabelky vzory";
    for (const QString& name : made)
        EXPECT_EQ(bytesOf(QDir(out.path()).filePath(name)), bytesOf(shippedTemplates().filePath(name)))
            << name.toStdString() << ": run make_templates tabelky vzory";
}

TEST(TemplateFolder, HoldsSixtySignsOfEveryFamilyInTheStandardLook)
{
    const TemplateListing listing = listTemplates({shippedTemplates().path()});
    EXPECT_TRUE(listing.problems.isEmpty()) << listing.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(listing.templates.size(), 60u);
    QSet<int> families;
    QSet<int> layouts;
    QSet<int> combinationFamilies;
    QSet<QString> titles;
    const QDir pictograms(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky"));
    for (const SignTemplate& t : listing.templates) {
        SCOPED_TRACE(t.name.toStdString());
        families.insert(static_cast<int>(t.family));
        layouts.insert(static_cast<int>(t.layout));
        if (t.layout == SignLayoutKind::Landscape)
            combinationFamilies.insert(static_cast<int>(t.family));
        // The same wording may come in two layouts; the gallery's label tells them apart.
        const QString label = templateLabel(t);
        EXPECT_FALSE(titles.contains(label)) << "two signs called " << label.toStdString();
        titles.insert(label);
        const SignDocument sign = readSignFile(t.path);
        EXPECT_EQ(sign.settings.layout, t.layout);
        EXPECT_TRUE(sign.settings.standardLook);
        EXPECT_TRUE(sign.settings.fitText);
        if (t.layout == SignLayoutKind::TextOnly) {
            // A plate carries no pictogram it does not show.
            EXPECT_TRUE(sign.settings.picturePath.isEmpty());
            EXPECT_TRUE(sign.settings.pictureData.isEmpty());
            continue;
        }
        // The pictogram is a shipped one, its bytes carried in the sign.
        EXPECT_EQ(sign.settings.pictureData, bytesOf(pictograms.filePath(sign.settings.picturePath)));
        EXPECT_FALSE(sign.picture.isNull());
    }
    EXPECT_EQ(families.size(), templateFamilyNames().size());
    EXPECT_EQ(combinationFamilies.size(), templateFamilyNames().size()) << "a combination sign of every family";
    for (const SignLayoutKind layout :
         {SignLayoutKind::Portrait, SignLayoutKind::Landscape, SignLayoutKind::TextOnly, SignLayoutKind::SymbolOnly})
        EXPECT_TRUE(layouts.contains(static_cast<int>(layout))) << "no sign laid out " << signLayoutInfo(layout).key;
    for (const char* title :
         {"Zákaz kouření", "Zákaz vstupu nepovolaným osobám", "Pozor! Elektrické zařízení", "Používejte ochranu sluchu",
          "Nouzový východ", "První pomoc", "Hasicí přístroj", "Zákaz kouření (na šířku)", "Kancelář 101 (jen text)",
          "Pouze pro oprávněné osoby (jen text)", "Zákaz kouření (jen symbol)"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(title))) << title;
}

} // namespace
