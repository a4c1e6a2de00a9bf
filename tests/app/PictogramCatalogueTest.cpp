// The catalogue of the pictograms: a broken file gives the lines that can be understood, or
// nothing, and never stops the program; and the catalogue shipped with the set names every
// pictogram in it, once, and nothing else.

#include "FileSystemTraps.h"
#include "WindowFixture.h"

#include "pictures/PictogramCatalogue.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What one good line should turn into. The name is the key the entry is looked up by, the other
// three are the entry's own fields. An Expected with no words stands for a line whose last field
// is missing.
struct Expected {
    const char* name;
    QString title;
    const char* family;
    QStringList words;
};

// One input and the complete list of entries it should give: an entry that is missing and an entry
// too many both fail. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct ParseCase {
    const char* name;
    QByteArray bytes;
    std::vector<Expected> entries;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a case
// would be shown as a dump of the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// Gives the same 1024 bytes on every run. As 37 is odd, b * 37 modulo 256 takes each byte value
// exactly once per round, so tabs, line ends and NUL bytes are all among them. The round only
// shifts the start: round 0 begins 0, 37, 74 and round 1 begins 11, 48, 85.
QByteArray binaryJunk()
{
    QByteArray junk;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b)
            junk.append(static_cast<char>((b * 37 + round * 11) & 0xFF));
    return junk;
}

std::vector<ParseCase> parseCases()
{
    const QByteArray good = "a.svg\tzakazove\tZákaz kouření\tcigareta kouření\n";
    const Expected a{"a.svg", QStringLiteral("Zákaz kouření"), "zakazove", {"cigareta", "kouření"}};
    return {
        {"empty", "", {}},
        {"only_comments_and_blank_lines", "# soubor\trodina\tnázev\tslova\n\n#b.svg\tzakazove\tB\n\n", {}},
        {"binary_junk", binaryJunk(), {}},
        {"nul_bytes_in_a_line", QByteArray("a.svg\tzakazove\tA\0B\tw\n", 18), {}},
        {"good_line_among_bad_ones",
         good +
             "b.svg\tzakazove\n"                          // a field short
             "c.svg\tzakazove\tC\tw\tP002 Zákaz\tnavíc\n" // a field over
             "d.svg\tzakazove\t  \tw\n"                   // no title
             "e.svg\tneznama\tE\tw\n"                     // no such family
             "../f.svg\tzakazove\tF\tw\n"                 // a name leading out of the folder
             "g/h.svg\tzakazove\tG\tw\n"                  // a name in another folder
             "..\tzakazove\tG\tw\n"                       // no file at all
             "i.svg\tzakazove\tI\x01j\tw\n"               // a control character
             "j.svg\tzakazove\t" +
             QByteArray(5000, 'J') + "\tw\n" +    // far too long
             "k.svg\tzakazove\t\x8A\xED\x9A\tw\n" // Windows-1250, not UTF-8
             "a.svg\tprikazove\tDruhý\tw\n"       // the first line of a name counts
             "l.svg\tinformacni\tInformace\n",    // words may be left out
         {a, {"l.svg", QStringLiteral("Informace"), "informacni", {}}}},
        {"windows_line_ends_and_byte_order_mark",
         "\xEF\xBB\xBF"
         "a.svg\tzakazove\tZákaz kouření\tcigareta  kouření \r\n"
         "m.svg\tpozarni\tHasicí přístroj\thasičák\r\n",
         {a, {"m.svg", QStringLiteral("Hasicí přístroj"), "pozarni", {"hasičák"}}}},
        {"no_line_end_at_the_end", good.chopped(1), {a}},
        // The meaning of the standard: its code is found as a word; a meaning without a code adds none.
        {"meaning_of_the_standard",
         "o.svg\tprikazove\tOchrana sluchu\tsluchátka\tM003 Používejte ochranu sluchu\n"
         "p.svg\tinformacni\tŠatna\tšatna\tšatna bez kódu\n"
         "q.svg\tzakazove\tZákaz\tzákaz\tP0021 není kód\n",
         {{"o.svg", QStringLiteral("Ochrana sluchu"), "prikazove", {"sluchátka", "M003"}},
          {"p.svg", QStringLiteral("Šatna"), "informacni", {"šatna"}},
          {"q.svg", QStringLiteral("Zákaz"), "zakazove", {"zákaz"}}}},
        {"line_at_the_length_limit_is_read",
         "n.svg\tvystrazne\t" + QByteArray(4096 - 16, 'N') + "\n",
         {{"n.svg", QString(4096 - 16, QLatin1Char('N')), "vystrazne", {}}}},
    };
}

class PictogramCatalogueParse : public ::testing::TestWithParam<ParseCase> {};

// Compares in both directions: the loop checks the fields of each expected entry, and the sorted
// names at the end catch entries nobody expected.
TEST_P(PictogramCatalogueParse, KeepsTheLinesItUnderstands)
{
    const ParseCase& c = GetParam();
    PictogramCatalogue catalogue;
    // The catalogue is declared outside the macro so that it can be used afterwards. If the parser
    // throws, it stays empty and the remaining checks still run.
    EXPECT_NO_THROW(catalogue = parsePictogramCatalogue(c.bytes));
    QStringList expectedNames;
    for (const Expected& e : c.entries) {
        expectedNames << QString::fromUtf8(e.name);
        // A name that is not there gives an empty entry, so a lost line fails on its title below
        // instead of ending the test.
        const PictogramEntry got = catalogue.value(QString::fromUtf8(e.name));
        EXPECT_EQ(got.title.toStdString(), e.title.toStdString()) << e.name;
        EXPECT_EQ(got.family.toStdString(), e.family) << e.name;
        // Joining the words compares them in order and prints both lists as readable text on
        // failure.
        EXPECT_EQ(got.words.join(QLatin1Char('|')).toStdString(), e.words.join(QLatin1Char('|')).toStdString())
            << e.name;
    }
    QStringList names = catalogue.keys();
    names.sort();
    expectedNames.sort();
    EXPECT_EQ(names.join(QLatin1Char('|')).toStdString(), expectedNames.join(QLatin1Char('|')).toStdString());
}

// The generator takes the test's suffix from the case, so a failure reads as binary_junk and not
// as a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, PictogramCatalogueParse, ::testing::ValuesIn(parseCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class PictogramCatalogueFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Must be the very name the reader looks for. Otherwise the tests that expect an empty
    // catalogue would pass without their file being tried; the limit test, which expects an entry,
    // would show it.
    QString path() const { return QDir(folder.path()).filePath(QStringLiteral("katalog.tsv")); }

    // The file is closed, and so flushed, when f goes out of scope, before a test reads it. A
    // failed assertion leaves only this helper, not the test that called it.
    void write(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

// A line that parses well, so where a test gets an empty catalogue, the file was turned down and
// not its content.
const QByteArray kLine = "a.svg\tzakazove\tZákaz kouření\tcigareta\n";

TEST_F(PictogramCatalogueFile, MissingOrNoFileGivesAnEmptyCatalogue)
{
    EXPECT_TRUE(readPictogramCatalogue(folder.path()).isEmpty());
    EXPECT_TRUE(readPictogramCatalogue(folder.filePath(QStringLiteral("zadna"))).isEmpty());
    // Now something of the right name exists, but it is a folder.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("katalog.tsv")));
    EXPECT_TRUE(readPictogramCatalogue(folder.path()).isEmpty());
}

TEST_F(PictogramCatalogueFile, ReadsUpToTheLimitAndNothingOfALargerFile)
{
    // Comment lines fill the file to exactly the limit, then one byte more.
    QByteArray bytes = kLine;
    // Exactly 100 bytes: the hash, 98 letters and the line end. The loop therefore stops with
    // fewer than 100 bytes left to fill.
    const QByteArray comment = "#" + QByteArray(98, 'x') + "\n";
    while (bytes.size() + comment.size() <= kPictogramCatalogueLimit)
        bytes += comment;
    // Fills the gap with one shorter comment; the 2 taken off are its hash and line end. With 37
    // bytes left it writes 35 letters.
    bytes += "#" + QByteArray(kPictogramCatalogueLimit - bytes.size() - 2, 'x') + "\n";
    ASSERT_EQ(bytes.size(), kPictogramCatalogueLimit);
    write(bytes);
    EXPECT_EQ(readPictogramCatalogue(folder.path()).keys(), QStringList{QStringLiteral("a.svg")});

    // The added byte is only an empty line, which the parser skips, so nothing but the size can
    // empty the result. The good line stands first in the file, so reading just the part within
    // the limit would still find it.
    write(bytes + "\n");
    EXPECT_TRUE(readPictogramCatalogue(folder.path()).isEmpty());
}

// Lines may end as any editor ends them; what is left out (the whole file or some lines) is said
// in Czech, naming the file and why.
TEST_F(PictogramCatalogueFile, WhatIsLeftOutIsSaidAndLineEndsOfEverySystemAreRead)
{
    const QByteArray second = "b.svg\tvystrazne\tPozor\n";
    const struct {
        const char* what;
        QByteArray bytes;
        int entries;
        const char* said; // empty: nothing to say
    } cases[] = {
        {"LF", kLine + second, 2, ""},
        {"CR LF", QByteArray(kLine + second).replace("\n", "\r\n"), 2, ""},
        {"CR alone", QByteArray(kLine + second).replace('\n', '\r'), 2, ""},
        {"binary", QByteArray("\x00\x01\xff\xfe\n\x89PNG\r\n\x1a\n\x00\x00\n", 16), 0, "4 řádky"},
        {"one bad line", kLine + "c.svg\tneznama\tNic\n", 1, "1 řádek"},
        {"over 1 MiB", kLine + QByteArray(kPictogramCatalogueLimit, '#'), 0, "1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        QString problem = QStringLiteral("(nic)");
        EXPECT_EQ(readPictogramCatalogue(folder.path(), &problem).size(), c.entries);
        if (*c.said == 0) {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
            continue;
        }
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.said))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(path()))) << problem.toStdString();
    }
    QFile::remove(path());
    QString problem;
    EXPECT_TRUE(readPictogramCatalogue(folder.path(), &problem).isEmpty());
    EXPECT_TRUE(problem.isEmpty()) << "a folder without a catalogue is no problem";
#if !defined(_WIN32) // Windows has no named pipes among a folder's files
    ASSERT_EQ(mkfifo(encoded(path()).constData(), 0644), 0);
    readPictogramCatalogue(folder.path(), &problem);
    EXPECT_TRUE(problem.contains(QStringLiteral("roura"))) << problem.toStdString();
#endif
}

// The window says once, when it is up, what of its picture folder's catalogue it left out.
class CatalogueWindowTest : public WindowTest {
protected:
    void SetUp() override {}
};

TEST_F(CatalogueWindowTest, TheWindowSaysOnceWhatOfTheCatalogueWasLeftOut)
{
    QFile catalogue(pictures.filePath(QStringLiteral("katalog.tsv")));
    ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
    catalogue.write(QByteArray("\x00\x01\xff\xfe\n", 5));
    catalogue.close();
    openWindow();
    EXPECT_TRUE(dialogs->warnings.isEmpty());
    form->tellStartProblems();
    ASSERT_EQ(dialogs->warnings.size(), 1);
    EXPECT_TRUE(dialogs->warnings.front().contains(QStringLiteral("Katalog obrázků")))
        << dialogs->warnings.front().toStdString();
    EXPECT_TRUE(dialogs->warnings.front().contains(QStringLiteral("1 řádek")));
    // Listed again (the folder changed), the same trouble is not said again.
    form->pictureFolderChanged();
    EXPECT_EQ(dialogs->warnings.size(), 1);
}

TEST_F(PictogramCatalogueFile, APipeIsNotRead)
{
    // A writer holds the pipe open with a good line in it: a reader that took the pipe for a file
    // would find the line and then wait for more, for good (the test's time limit ends it).
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no named pipes among a folder's files";
#else
    ASSERT_EQ(mkfifo(encoded(path()).constData(), 0644), 0);
    const int writer = ::open(encoded(path()).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, kLine.constData(), kLine.size()), kLine.size());
    EXPECT_TRUE(readPictogramCatalogue(folder.path()).isEmpty());
    ::close(writer);
#endif
}

TEST_F(PictogramCatalogueFile, AnUnreadableFileGivesAnEmptyCatalogue)
{
#if defined(_WIN32)
    GTEST_SKIP() << "a file's modes do not keep its owner from reading it on Windows";
#endif
    write(kLine);
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions()));
    std::optional<AsNobody> nobody;
    nobody.emplace();
    if (!nobody->holds())
        GTEST_SKIP() << "the file system identity cannot be changed here, and root reads any file";
    const PictogramCatalogue catalogue = readPictogramCatalogue(folder.path());
    nobody.reset();
    EXPECT_TRUE(catalogue.isEmpty());
}

// --- The shipped set ------------------------------------------------------------------------

const QString kShipped = QStringLiteral(TABELKY_SOURCE_DIR "/tabelky");

TEST(ShippedPictogramCatalogue, NamesEveryPictogramOnceWithATitleAndAFamily)
{
    const PictogramCatalogue catalogue = readPictogramCatalogue(kShipped);
    const QStringList pictures = QDir(kShipped).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    // Guards the comparison below: with a wrong folder both lists would be empty and therefore
    // equal.
    ASSERT_GE(pictures.size(), 100);
    QStringList named = catalogue.keys();
    named.sort();
    EXPECT_EQ(named, pictures) << "every pictogram has an entry, and every entry a pictogram";

    // Every line of the file was understood: none was dropped as broken.
    QFile file(QDir(kShipped).filePath(pictogramCatalogueFileName()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int lines = 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        lines += !line.isEmpty() && !line.startsWith('#');
    // The parser drops broken lines and repeated names without a word, so only the count shows
    // them: 120 lines with one name used twice would give 119 entries.
    EXPECT_EQ(lines, catalogue.size());

    QSet<QString> titles;
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_FALSE(it->title.isEmpty());
        EXPECT_TRUE(pictogramFamilies().contains(it->family));
        // Stricter than the parser, which accepts a line without words.
        EXPECT_FALSE(it->words.isEmpty());
        EXPECT_FALSE(titles.contains(it->title)) << "two pictograms called " << it->title.toStdString();
        titles.insert(it->title);
    }
}

TEST(ShippedPictogramCatalogue, RecordsTheRegisteredMeaningsOfTheFamiliesTheyBelongTo)
{
    const PictogramCatalogue catalogue = readPictogramCatalogue(kShipped);
    // The standard numbers its signs by the kind's letter: a code of another kind's letter would
    // put the pictogram on the wrong sign.
    const QHash<QChar, QString> familyOfLetter{{QLatin1Char('P'), QStringLiteral("zakazove")},
                                               {QLatin1Char('W'), QStringLiteral("vystrazne")},
                                               {QLatin1Char('M'), QStringLiteral("prikazove")},
                                               {QLatin1Char('E'), QStringLiteral("zachranne")},
                                               {QLatin1Char('F'), QStringLiteral("pozarni")}};
    QSet<QString> codes;
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
        if (it->meaning.isEmpty())
            continue;
        SCOPED_TRACE(it.key().toStdString());
        const QString code = meaningCode(it->meaning);
        ASSERT_FALSE(code.isEmpty()) << it->meaning.toStdString();
        EXPECT_EQ(familyOfLetter.value(code[0]).toStdString(), it->family.toStdString());
        EXPECT_FALSE(codes.contains(code)) << code.toStdString() << " twice";
        codes.insert(code);
        EXPECT_TRUE(it->words.contains(code)) << "found by its code";
    }
    // The signs every workplace has, by the codes they are ordered by.
    const std::pair<const char*, const char*> known[] = {
        {"vystraha-obecna.svg", "W001"}, {"elektrina.svg", "W012"},    {"zakaz-koureni.svg", "P002"},
        {"ochrana-sluchu.svg", "M003"},  {"ochrana-oci.svg", "M004"},  {"prvni-pomoc.svg", "E003"},
        {"hasici-pristroj.svg", "F001"}, {"defibrilator.svg", "E010"},
    };
    for (const auto& [file, code] : known)
        EXPECT_EQ(meaningCode(catalogue.value(QString::fromLatin1(file)).meaning).toStdString(), code) << file;
    EXPECT_GE(codes.size(), 50);
}

TEST(ShippedPictogramCatalogue, HasWhatAWorkplaceNeedsFirst)
{
    // The signs a safety officer looked for first, with the frame each belongs in.
    const std::pair<const char*, const char*> wanted[] = {
        {"hlavni-vypinac-elektriny", "informacni"},
        {"hlavni-uzaver-plynu", "informacni"},
        {"hlavni-uzaver-vody", "informacni"},
        {"shromazdiste", "zachranne"},
        {"unikova-cesta-doleva", "zachranne"},
        {"unikova-cesta-doprava", "zachranne"},
        {"unikova-cesta-nahoru", "zachranne"},
        {"unikova-cesta-dolu", "zachranne"},
        {"pozarni-hydrant", "pozarni"},
        {"tlacitko-pozarniho-poplachu", "pozarni"},
        {"defibrilator", "zachranne"},
        {"ocni-sprcha", "zachranne"},
        {"nouzova-sprcha", "zachranne"},
        {"nouzovy-telefon", "zachranne"},
        {"nespinat-pracuje-se", "zakazove"},
        {"zakaz-jidla-a-piti", "zakazove"},
        {"nepitna-voda", "zakazove"},
        {"zakaz-vjezdu-voziku", "zakazove"},
        {"zakaz-dotyku", "zakazove"},
        {"zakaz-vstupu-s-kardiostimulatorem", "zakazove"},
        {"zakaz-fotografovani", "zakazove"},
        {"horlave-latky", "vystrazne"},
        {"oxidujici-latky", "vystrazne"},
        {"tlakove-lahve", "vystrazne"},
        {"nebezpeci-zakopnuti", "vystrazne"},
        {"volna-hloubka", "vystrazne"},
        {"nizka-teplota", "vystrazne"},
        {"laserove-zareni", "vystrazne"},
        {"magneticke-pole", "vystrazne"},
        {"nabijeni-akumulatoru", "vystrazne"},
        {"ziravina", "vystrazne"},
        {"reflexni-vesta", "prikazove"},
        {"ochranny-stit-obliceje", "prikazove"},
        {"bezpecnostni-postroj", "prikazove"},
    };
    const PictogramCatalogue catalogue = readPictogramCatalogue(kShipped);
    for (const auto& [name, family] : wanted) {
        const QString file = QString::fromLatin1(name) + QStringLiteral(".svg");
        EXPECT_TRUE(QFile::exists(QDir(kShipped).filePath(file))) << name;
        // A pictogram missing from the catalogue has an empty family and so fails here as well.
        EXPECT_EQ(catalogue.value(file).family, QString::fromLatin1(family)) << name;
    }
    // Two whole titles, to see that accented letters come through the file unharmed.
    EXPECT_EQ(catalogue.value(QStringLiteral("hlavni-uzaver-plynu.svg")).title, QStringLiteral("Hlavní uzávěr plynu"));
    EXPECT_EQ(catalogue.value(QStringLiteral("ziravina.svg")).title, QStringLiteral("Žíravé látky"));
}

} // namespace
