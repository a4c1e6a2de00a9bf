// The ready-made signs shipped in vzory/: exactly what make_templates composes, at least sixty,
// every family and every layout among them, each opening with the standard look and, where its
// layout shows one, a pictogram of tabelky/.

#include "document/SignFile.h"
#include "export/SignTemplates.h"
#include "sign/SignLayout.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QDir shippedTemplates() { return QDir(QStringLiteral(TABELKY_SOURCE_DIR "/vzory")); }

QByteArray bytesOf(const QString& path)
{
    // A failed open is only recorded: the test goes on and readAll() gives an empty array, so the
    // caller's comparison still runs.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

TEST(TemplateFolder, IsWhatTheGeneratorComposes)
{
    // The generator writes into a folder of its own, removed when the test ends, so the shipped
    // signs are only read here.
    QTemporaryDir out;
    QProcess p;
    p.start(QStringLiteral(TABELKY_BIN_DIR "/make_templates"),
            {QStringLiteral(TABELKY_SOURCE_DIR "/tabelky"), out.path()});
    // There is no time limit. A process that could not start gives false here, so its exit code is
    // not read.
    ASSERT_TRUE(p.waitForFinished(-1));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Hidden files count too, so a stray dot file in either folder breaks the equality. Both lists
    // are sorted by name, so order cannot.
    const QStringList made = QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Needed beside the byte comparison, because the loop below walks only the generated names: a
    // surplus shipped file shows up nowhere else.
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
        ASSERT_TRUE(sign.pictureSource);
        EXPECT_TRUE(sign.pictureSource->isDrawing());
    }
    EXPECT_EQ(families.size(), templateFamilyNames().size());
    EXPECT_EQ(combinationFamilies.size(), templateFamilyNames().size()) << "a combination sign of every family";
    for (const SignLayoutKind layout :
         {SignLayoutKind::Portrait, SignLayoutKind::Landscape, SignLayoutKind::TextOnly, SignLayoutKind::SymbolOnly,
          SignLayoutKind::Escape, SignLayoutKind::MultiSymbol})
        EXPECT_TRUE(layouts.contains(static_cast<int>(layout))) << "no sign laid out " << signLayoutInfo(layout).key;
    for (const char* title :
         {"Zákaz kouření", "Zákaz vstupu nepovolaným osobám", "Pozor! Elektrické zařízení", "Používejte ochranu sluchu",
          "Nouzový východ", "První pomoc", "Hasicí přístroj", "Zákaz kouření (na šířku)", "Kancelář 101 (jen text)",
          "Pouze pro oprávněné osoby (jen text)", "Zákaz kouření (jen symbol)", "Nouzový východ (úniková cesta, vlevo)",
          "Nouzový východ (úniková cesta, vpravo dolů)", "Hasicí přístroj (úniková cesta, dolů)",
          "Používejte ochranné pomůcky (více symbolů)", "Zákaz kouření a otevřeného ohně (více symbolů)"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(title))) << title;
}

} // namespace

namespace {

// The guide's picture of the layouts: a cell for each layout of the table (and the combination
// sign once more with its white panel), each sign in its own proportion; a layout no sign of the
// folder has yet shows another sign laid out in it.
TEST(LayoutSheet, ShowsEveryLayoutInItsProportionEvenWithoutAReadyMadeSignOfIt)
{
    QTemporaryDir out;
    const QString sheet = out.filePath(QStringLiteral("rozvrzeni.png"));
    QProcess p;
    p.start(QStringLiteral(TABELKY_BIN_DIR "/make_templates"),
            {QStringLiteral("--layouts"), shippedTemplates().path(), sheet});
    ASSERT_TRUE(p.waitForFinished(-1));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage image(sheet);
    const int cells = static_cast<int>(kSignLayouts.size()) + 1;
    ASSERT_EQ(image.width(), 2 * 12 + cells * 200);
    // Down the middle of each cell's frame of 180 x 180 from row 12: the sign's rows are not all
    // white, and the rows above and below its place are.
    int cell = 0;
    for (const SignLayoutInfo& layout : kSignLayouts) {
        for (int twice = 0; twice < (layout.kind == SignLayoutKind::Landscape ? 2 : 1); ++twice, ++cell) {
            SCOPED_TRACE(std::string(layout.key) + (twice ? " white panel" : ""));
            const int x0 = 12 + cell * 200 + 10;
            const Rect place = signInFrame(layout.kind, 180, 180);
            const auto rowWhite = [&](int y) {
                for (int x = x0 + place.left; x < x0 + place.right; ++x)
                    if (image.pixel(x, 12 + y) != qRgb(255, 255, 255))
                        return false;
                return true;
            };
            if (place.top > 2) {
                EXPECT_TRUE(rowWhite(place.top - 3)) << "above the sign";
                EXPECT_TRUE(rowWhite(place.bottom + 2)) << "below the sign";
            }
            int drawn = 0;
            for (int y = place.top; y < place.bottom; ++y)
                drawn += !rowWhite(y);
            EXPECT_GT(drawn, place.height() / 2);
        }
    }

    // Without a text plate among the signs the first sign is shown as one; an empty folder has
    // nothing to show and is refused.
    QTemporaryDir few;
    for (const QString& name : shippedTemplates().entryList({QStringLiteral("*.tabelka")}, QDir::Files))
        if (readSignFileFields(shippedTemplates().filePath(name)).settings.layout != SignLayoutKind::TextOnly)
            QFile::copy(shippedTemplates().filePath(name), few.filePath(name));
    const QString withoutPlates = out.filePath(QStringLiteral("plates.png"));
    p.start(QStringLiteral(TABELKY_BIN_DIR "/make_templates"),
            {QStringLiteral("--layouts"), few.path(), withoutPlates});
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QImage(withoutPlates).size(), image.size());
    QTemporaryDir empty;
    p.start(QStringLiteral(TABELKY_BIN_DIR "/make_templates"),
            {QStringLiteral("--layouts"), empty.path(), out.filePath(QStringLiteral("none.png"))});
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("none.png"))));
}

// The guide's picture of the text's styles: the same text on the ready-made no-smoking sign
// without the styles and with them, and on its combination sign; without those signs, refused.
TEST(TextStyleSheet, ShowsTheTextWithAndWithoutTheStyles)
{
    QTemporaryDir out;
    const QString sheet = out.filePath(QStringLiteral("styly.png"));
    QProcess p;
    p.start(QStringLiteral(TABELKY_BIN_DIR "/make_templates"),
            {QStringLiteral("--styles"), shippedTemplates().path(), sheet});
    ASSERT_TRUE(p.waitForFinished(-1));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage image(sheet);
    ASSERT_EQ(image.width(), 2 * 12 + 3 * 320);
    // The two portrait cells are the same sign but for their text band.
    const Rect place = signInFrame(SignLayoutKind::Portrait, 300, 300);
    const auto cell = [&](int i, int top, int bottom) {
        return image.copy(12 + i * 320 + 10 + place.left, 12 + top, place.width(), bottom - top);
    };
    const int bandTop = place.top + place.width() + 5;
    EXPECT_EQ(cell(0, place.top, bandTop - 10), cell(1, place.top, bandTop - 10)) << "the square alike";
    EXPECT_NE(cell(0, bandTop, place.bottom), cell(1, bandTop, place.bottom)) << "the text styled";

    QTemporaryDir few;
    for (const QString& name : shippedTemplates().entryList({QStringLiteral("*.tabelka")}, QDir::Files))
        if (name != QLatin1String("zakaz-koureni-na-sirku.tabelka"))
            QFile::copy(shippedTemplates().filePath(name), few.filePath(name));
    p.start(QStringLiteral(TABELKY_BIN_DIR "/make_templates"),
            {QStringLiteral("--styles"), few.path(), out.filePath(QStringLiteral("short.png"))});
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("short.png"))));
}

} // namespace
