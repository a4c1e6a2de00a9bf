// Hostile input through the real window: number fields given anything, texts far past a sign's
// size, characters no font holds, and a picture folder full of things that are no pictures.
#include "FileSystemTraps.h"
#include "WindowFixture.h"
#include "app/PictureThumbnails.h"
#include "support/TestPictures.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// --- Number fields ----------------------------------------------------------------------------

const QString k40Digits = QStringLiteral("1234567890123456789012345678901234567890");
// The locale's decimal separator, which a number field takes, and the other of "." and ",",
// which it refuses.
const QString kSeparator = QLocale().decimalPoint();
const QString kOtherSeparator = kSeparator == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");

struct FieldCase {
    const char* name;
    int field;  // 1 to 4: SpinEdit1 .. SpinEdit4
    bool paste; // all at once through the clipboard, else typed key by key
    QString text;
    int beeps;         // refused typed characters
    QString shown;     // the field's text right after the input
    int value;         // its value then, while it has the focus
    QString left;      // its text after the focus has gone
    QString otherLeft; // the linked field's text then (width and height only)
};

// Starting texts: 15, 500 (705), 705 (500), 90.
// clang-format off
const FieldCase kFieldCases[] = {
    // The text size: at most two characters.
    {"size_letters", 1, false, QStringLiteral("ab"), 2, QStringLiteral("15"), 15, QStringLiteral("15"), {}},
    {"size_minus", 1, false, QStringLiteral("-5"), 0, QStringLiteral("-5"), -5, QStringLiteral("10"), {}},
    {"size_plus", 1, false, QStringLiteral("+9"), 0, QStringLiteral("+9"), 9, QStringLiteral("10"), {}},
    {"size_too_big", 1, false, QStringLiteral("99"), 0, QStringLiteral("99"), 99, QStringLiteral("40"), {}},
    // Text that is no integer reads as the minimum, which is inside the range: it stays.
    {"size_decimal", 1, false, QStringLiteral("1") + kSeparator, 0, QStringLiteral("1") + kSeparator, 10,
     QStringLiteral("1") + kSeparator, {}},
    {"size_other_separator", 1, false, QStringLiteral("1") + kOtherSeparator, 1, QStringLiteral("1"), 1,
     QStringLiteral("10"), {}},
    {"size_lone_minus", 1, false, QStringLiteral("-"), 0, QStringLiteral("-"), 10, QStringLiteral("-"), {}},
    {"size_paste_40_digits", 1, true, k40Digits, 0, QStringLiteral("12"), 12, QStringLiteral("12"), {}},
    {"size_paste_letters", 1, true, QStringLiteral("a1"), 0, QStringLiteral("15"), 15, QStringLiteral("15"), {}},
    {"size_paste_space", 1, true, QStringLiteral(" 7"), 0, QStringLiteral("15"), 15, QStringLiteral("15"), {}},
    {"size_paste_tab", 1, true, QStringLiteral("2\t"), 0, QStringLiteral("15"), 15, QStringLiteral("15"), {}},
    {"size_paste_nul", 1, true, QString(QChar(0)) + QStringLiteral("3"), 0, QStringLiteral("15"), 15,
     QStringLiteral("15"), {}},

    // The width: every change runs the linking at once.
    {"width_letters", 2, false, QStringLiteral("x%"), 2, QStringLiteral("500"), 500, QStringLiteral("500"),
     QStringLiteral("705")},
    {"width_arabic_digit", 2, false, QStringLiteral("\u0663"), 1, QStringLiteral("500"), 500,
     QStringLiteral("500"), QStringLiteral("705")},
    {"width_paste_negative", 2, true, QStringLiteral("-5000"), 0, QStringLiteral("1"), 1, QStringLiteral("1"),
     QStringLiteral("1")},
    {"width_paste_plus", 2, true, QStringLiteral("+700"), 0, QStringLiteral("700"), 700, QStringLiteral("700"),
     QStringLiteral("987")},
    {"width_paste_decimal", 2, true, QStringLiteral("1") + kSeparator + QStringLiteral("5"), 0, QStringLiteral("1"), 1, QStringLiteral("1"),
     QStringLiteral("1")},
    {"width_paste_14_digits", 2, true, QStringLiteral("99999999999999"), 0, QStringLiteral("4998"), 4998,
     QStringLiteral("4998"), QStringLiteral("7050")},
    {"width_paste_40_digits", 2, true, k40Digits, 0, QStringLiteral("4998"), 4998, QStringLiteral("4998"),
     QStringLiteral("7050")},
    {"width_paste_letters", 2, true, QStringLiteral("12abc"), 0, QStringLiteral("500"), 500,
     QStringLiteral("500"), QStringLiteral("705")},
    {"width_paste_spaces", 2, true, QStringLiteral(" 42 "), 0, QStringLiteral("500"), 500, QStringLiteral("500"),
     QStringLiteral("705")},
    {"width_paste_fullwidth", 2, true, QStringLiteral("\uFF14\uFF12"), 0, QStringLiteral("500"), 500,
     QStringLiteral("500"), QStringLiteral("705")},

    // The height.
    {"height_paste_minus_one", 3, true, QStringLiteral("-1"), 0, QStringLiteral("1"), 1, QStringLiteral("1"),
     QStringLiteral("1")},
    {"height_paste_int_max", 3, true, QStringLiteral("2147483647"), 0, QStringLiteral("7050"), 7050,
     QStringLiteral("7050"), QStringLiteral("4998")},
    {"height_paste_40_digits", 3, true, k40Digits, 0, QStringLiteral("7050"), 7050, QStringLiteral("7050"),
     QStringLiteral("4998")},
    {"height_paste_negative_40_digits", 3, true, QLatin1Char('-') + k40Digits, 0, QStringLiteral("1"), 1,
     QStringLiteral("1"), QStringLiteral("1")},
    {"height_paste_newline", 3, true, QStringLiteral("7\n0"), 0, QStringLiteral("705"), 705,
     QStringLiteral("705"), QStringLiteral("500")},

    // The JPEG quality: no handler rewrites it, so the reading shows plainly.
    {"quality_negative_zero", 4, false, QStringLiteral("-0"), 0, QStringLiteral("-0"), 0, QStringLiteral("1"), {}},
    {"quality_too_big", 4, false, QStringLiteral("250"), 0, QStringLiteral("250"), 250, QStringLiteral("100"), {}},
    {"quality_decimal", 4, false, QStringLiteral("1") + kSeparator + QStringLiteral("5"), 0,
     QStringLiteral("1") + kSeparator + QStringLiteral("5"), 1, QStringLiteral("1") + kSeparator + QStringLiteral("5"), {}},
    {"quality_other_separator", 4, false, QStringLiteral("1") + kOtherSeparator + QStringLiteral("5"), 1,
     QStringLiteral("15"), 15, QStringLiteral("15"), {}},
    {"quality_typed_letters", 4, false, QStringLiteral("q\u00E9"), 2, QStringLiteral("90"), 90,
     QStringLiteral("90"), {}},
    {"quality_paste_40_digits", 4, true, k40Digits, 0, k40Digits, 2147483647, QStringLiteral("100"), {}},
    {"quality_paste_negative_40_digits", 4, true, QLatin1Char('-') + k40Digits, 0, QLatin1Char('-') + k40Digits,
     -2147483647 - 1, QStringLiteral("1"), {}},
    // Leading zeros are still the number 42, inside the range, so the text stays.
    {"quality_paste_leading_zeros", 4, true, QStringLiteral("0000000000000000000000000000000000000042"), 0,
     QStringLiteral("0000000000000000000000000000000000000042"), 42,
     QStringLiteral("0000000000000000000000000000000000000042"), {}},
    {"quality_paste_sign_space", 4, true, QStringLiteral("+ 5"), 0, QStringLiteral("90"), 90, QStringLiteral("90"),
     {}},
    {"quality_paste_fullwidth", 4, true, QStringLiteral("\uFF15"), 0, QStringLiteral("90"), 90,
     QStringLiteral("90"), {}},
    {"quality_paste_emoji", 4, true, QStringLiteral("5\U0001F525"), 0, QStringLiteral("90"), 90,
     QStringLiteral("90"), {}},
};
// clang-format on

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class HostileNumberField : public WindowTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(HostileNumberField, EndsInTheFieldsOwnRules)
{
    const FieldCase& c = GetParam();
    SpinEdit* fields[] = {form->SpinEdit1, form->SpinEdit2, form->SpinEdit3, form->SpinEdit4};
    SpinEdit* field = fields[c.field - 1];
    SpinEdit* other = c.field == 2 ? form->SpinEdit3 : c.field == 3 ? form->SpinEdit2 : nullptr;
    if (c.field == 1)
        typeInto(form->memo, QStringLiteral("Text")); // a preview to follow the size
    if (c.field == 4)
        chooseItem(form->ComboBox2, 1); // JPG enables the quality
    ASSERT_TRUE(field->isEnabled());

    QSignalSpy beeps(field, &SpinEdit::beeped);
    if (c.paste) {
        pasteInto(field, c.text);
    } else {
        field->setFocus();
        field->selectAll();
        typeText(field, c.text);
    }
    EXPECT_EQ(beeps.count(), c.beeps);
    EXPECT_EQ(field->text(), c.shown);
    EXPECT_EQ(field->value(), c.value);

    form->memo->setFocus();
    EXPECT_EQ(field->text(), c.left);
    if (other) {
        EXPECT_EQ(other->text(), c.otherLeft);
    }
    if (c.field == 1) {
        EXPECT_EQ(form->Image1->surface().canvas().fontSize(), field->value()) << "the preview uses the value read";
    }
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileNumberField, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The text ---------------------------------------------------------------------------------

class HostileTextTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        out = outDir.path() + QLatin1Char('/');
    }

    // The export still works with the text: a file of the export's size. (How long renders with
    // such texts take is measured in bench/preview_bench.)
    void expectExport(const QString& name)
    {
        dialogs->saveNames.push_back(out + name);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QImage(out + name + QStringLiteral(".bmp")).size(), QSize(500, 705));
    }

    QTemporaryDir outDir;
    QString out;
};

TEST_F(HostileTextTest, TenThousandCharactersAndFiveHundredLinesStillRender)
{
    // Words, and a run of 3000 letters without a break, which the box must break anywhere.
    QString longText;
    while (longText.size() < 7000)
        longText += QStringLiteral("Pozor, žluté světlo! ");
    longText += QString(3000, QLatin1Char('W'));
    longText.truncate(10000);

    QStringList lines;
    for (int i = 1; i <= 500; ++i)
        lines << QStringLiteral("Řádek %1").arg(i);
    const QString manyLines = lines.join(QLatin1Char('\n'));

    for (const QString& text : {longText, manyLines}) {
        SCOPED_TRACE(text.left(20).toStdString());
        form->memo->clear();
        pasteInto(form->memo, text);
        EXPECT_EQ(form->memo->toPlainText(), text) << "the text is kept whole";
        EXPECT_GE(form->memo->displayedLines().size(), text == manyLines ? 500 : 100);
        // The preview keeps its size, however far the text reaches past it.
        const Bitmap& preview = form->Image1->surface();
        EXPECT_EQ(QSize(preview.width(), preview.height()), QSize(246, 347));
        EXPECT_TRUE(form->Button2->isEnabled());

        // One more key with all of it in the box is one more render.
        typeText(form->memo, QStringLiteral("!"));
        EXPECT_TRUE(form->memo->toPlainText().endsWith(QLatin1Char('!')));
        expectExport(text == manyLines ? QStringLiteral("lines") : QStringLiteral("long"));
    }
}

TEST_F(HostileTextTest, CharactersNoFontHoldsAreKeptAndDrawnWithoutHarm)
{
    const QString exotic = QStringLiteral("pozor 禁止入内 ⚠️🔥 👨‍👩‍👧 e\u030Cs\u030C\n"
                                          "ممنوع הכניסה \u202Eobráceně\u202C\n"
                                          "tab\there ") +
                           QChar(0) + QStringLiteral(" nul \u0007 bell \uFFFF end");
    pasteInto(form->memo, exotic);
    EXPECT_EQ(form->memo->toPlainText(), exotic) << "pasted characters are not lost";
    EXPECT_TRUE(dialogs->errors.isEmpty());

    // The Latin part is drawn: dark pixels on the green band below the square.
    const Bitmap& preview = form->Image1->surface();
    bool ink = false;
    for (int y = 256; y < 347 && !ink; ++y)
        for (int x = 0; x < 246 && !ink; ++x)
            ink = preview.pixel(x, y) == kBlack;
    EXPECT_TRUE(ink);

    // Capitals touch only the letters of the Czech table; everything else comes back whole
    // (the text has no capitals of its own, which clearing the box would not bring back).
    clickButton(form->CheckBox2);
    const QString upper = form->memo->toPlainText();
    EXPECT_TRUE(upper.startsWith(QStringLiteral("POZOR 禁止入内 ⚠️🔥 👨‍👩‍👧 E\u030CS\u030C\n")));
    EXPECT_EQ(upper.size(), exotic.size());
    clickButton(form->CheckBox2);
    EXPECT_EQ(form->memo->toPlainText(), exotic);

    expectExport(QStringLiteral("exotic"));
}

// --- The picture folder -----------------------------------------------------------------------

// What the window holds of the picture; a failed choice or export must leave all of it.
struct PictureState {
    QImage picture;
    QString file;
    int negated, mirroredX, mirroredY, turns;
    Color transparent, mask, panel1, panel3;
    int size;
    QImage preview;
};

PictureState stateOf(const TForm1& form)
{
    return {form.PictureBitmap->image().copy(),
            form.PictureFile,
            form.PictureNegated,
            form.PictureMirroredX,
            form.PictureMirroredY,
            form.PictureQuarterTurns,
            form.PictureTransparentColor,
            form.PictureMaskColor,
            form.Panel1->color(),
            form.Panel3->color(),
            form.ScrollBar2->value(),
            form.Image1->surface().image().copy()};
}

void expectSameState(const PictureState& before, const PictureState& after)
{
    EXPECT_EQ(after.picture, before.picture) << "the working picture";
    EXPECT_EQ(after.file, before.file);
    EXPECT_EQ(after.negated, before.negated);
    EXPECT_EQ(after.mirroredX, before.mirroredX);
    EXPECT_EQ(after.mirroredY, before.mirroredY);
    EXPECT_EQ(after.turns, before.turns);
    EXPECT_EQ(after.transparent, before.transparent);
    EXPECT_EQ(after.mask, before.mask);
    EXPECT_EQ(after.panel1, before.panel1);
    EXPECT_EQ(after.panel3, before.panel3);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.preview, before.preview) << "the preview is not redrawn";
}

class HostileFolderTest : public WindowTest {
protected:
    void SetUp() override
    {
#if defined(_WIN32)
        GTEST_SKIP() << "the folder's traps are Linux's: pipes, links, a file of mode 000 and a name "
                        "that is no UTF-8";
#else
        folder = pictures.path() + QLatin1Char('/');
        // Others may enter the folder, so only each file's own mode decides who reads it.
        ASSERT_EQ(chmod(encoded(pictures.path()).constData(), 0755), 0);
        savePicture(folder + QStringLiteral("wide.png"), 200, 100);
        savePicture(folder + QStringLiteral("victim.png"), 50, 50);
        savePicture(folder + QStringLiteral("Žluťoučký kůň.png"), 100, 200);
        savePicture(folder + QStringLiteral("it's \"quoted\" & <more>.bmp"), 300, 300);
        savePicture(folder + QStringLiteral("  dvě mezery .png"), 41, 100);
        savePicture(folder + QStringLiteral(".hidden.png"), 10, 10);
        savePicture(folder + QStringLiteral("locked.png"), 10, 10);
        ASSERT_EQ(chmod(encoded(folder + QStringLiteral("locked.png")).constData(), 0), 0);
        QFile(folder + QStringLiteral("empty.png")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("sub/deeper")));
        savePicture(folder + QStringLiteral("sub/inner.png"), 10, 10);
        ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("folder.png")));
        ASSERT_EQ(mkfifo(encoded(folder + QStringLiteral("pipe.png")).constData(), 0644), 0);
        ASSERT_EQ(symlink("pipe.png", encoded(folder + QStringLiteral("pipelink.png")).constData()), 0);
        ASSERT_EQ(symlink("wide.png", encoded(folder + QStringLiteral("link.png")).constData()), 0);
        // A name that is no UTF-8, which no text can show as it is.
        badName = encoded(folder) + QByteArray("bad\xff\xfe.png");
        savePicture(folder + QStringLiteral("renamed.png"), 10, 10);
        ASSERT_EQ(::rename(encoded(folder + QStringLiteral("renamed.png")).constData(), badName.constData()), 0);
        openWindow();
#endif
    }
    // The folder's own clean-up cannot name that file.
    void TearDown() override
    {
        if (!badName.isEmpty())
            ::unlink(badName.constData());
    }

    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < form->FileListBox1->count(); ++i)
            names << form->FileListBox1->item(i)->text();
        return names;
    }

    // A picture with a history: mirrored, a transparent colour of its own, at 120 %.
    void chooseWithHistory()
    {
        choose(QStringLiteral("wide.png"));
        QTest::mouseClick(form->Button6, Qt::LeftButton);
        dialogs->colors.push_back(Color{0x0000FF});
        QTest::mouseClick(form->Panel1, Qt::LeftButton);
        form->ScrollBar2->setValue(120);
        ASSERT_EQ(form->PictureMirroredX, 1);
        ASSERT_EQ(form->PictureTransparentColor, Color{0x0000FFu});
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    }

    QString folder;
    QByteArray badName;
};

TEST_F(HostileFolderTest, ListsOnlyTheFilesAPictureCanBe)
{
    // No hidden file, no folder (also none named like a picture), nothing from a sub-folder, no
    // pipe nor a link to one, no name that cannot be shown as it is; names with spaces, quotes
    // and Czech letters as they are.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("  dvě mezery .png"), QStringLiteral("empty.png"),
                                     QStringLiteral("it's \"quoted\" & <more>.bmp"), QStringLiteral("link.png"),
                                     QStringLiteral("locked.png"), QStringLiteral("victim.png"),
                                     QStringLiteral("wide.png"), QStringLiteral("Žluťoučký kůň.png")}));

    // Listing opens nothing: not the pipe named like a picture, nor a picture that would hold
    // whoever opens it. The thumbnails of the first listing are read on a thread of their own and
    // kept while the files are unchanged; they are waited for, so the listing alone is watched.
    form->pictureThumbnails().settle();
    QCoreApplication::processEvents();
    const QStringList before = listed();
    PipeWatch pipe(encoded(folder + QStringLiteral("pipe.png")));
    LeaseWatch held(encoded(folder + QStringLiteral("wide.png")));
    if (!held.holds())
        GTEST_SKIP() << "the temporary folder's file system gives no leases";
    ASSERT_TRUE(form->FileListBox1->setDirectory(folder));
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(pipe.readersSeen(), 0);
    EXPECT_EQ(held.openingsSeen(), 0);
}

TEST_F(HostileFolderTest, NamesWithSpacesQuotesAndCzechLettersLoad)
{
    struct Case {
        QString name;
        int width, height;
    } cases[] = {{QStringLiteral("Žluťoučký kůň.png"), 123, 246},
                 {QStringLiteral("it's \"quoted\" & <more>.bmp"), 246, 246},
                 {QStringLiteral("  dvě mezery .png"), 101, 246},
                 {QStringLiteral("link.png"), 246, 123}};
    for (const Case& c : cases) {
        choose(c.name);
        EXPECT_EQ(form->PictureBitmap->width(), c.width) << c.name.toStdString();
        EXPECT_EQ(form->PictureBitmap->height(), c.height) << c.name.toStdString();
        EXPECT_EQ(form->PictureFile, folder + c.name);
    }
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
}

struct SpoilCase {
    const char* name;
    const char* entry;                     // the entry chosen, UTF-8
    void (*spoil)(const QByteArray& path); // what befalls its file after the listing, or null
    bool asNobody;                         // chosen with the rights of an ordinary user
    const char* message;                   // a piece of the Czech message, UTF-8
};

void removeFile(const QByteArray& path) { ASSERT_EQ(::unlink(path.constData()), 0); }
#if defined(_WIN32)
// Never called: the folder's tests skip on Windows.
void makePipe(const QByteArray&) {}
void makeFolder(const QByteArray&) {}
void makeGarbage(const QByteArray&) {}
void linkToPipe(const QByteArray&) {}
#else
void makePipe(const QByteArray& path)
{
    removeFile(path);
    ASSERT_EQ(mkfifo(path.constData(), 0644), 0);
}
void makeFolder(const QByteArray& path)
{
    removeFile(path);
    ASSERT_EQ(mkdir(path.constData(), 0755), 0);
}
void makeGarbage(const QByteArray& path)
{
    QFile f(QFile::decodeName(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("GIF89a? no, a PNG name over text");
}
void linkToPipe(const QByteArray& path)
{
    removeFile(path);
    ASSERT_EQ(symlink("pipe.png", path.constData()), 0);
}
#endif
void lockFile(const QByteArray& path) { ASSERT_EQ(chmod(path.constData(), 0), 0); }

const SpoilCase kSpoilCases[] = {
    {"vanished", "victim.png", removeFile, false, "neexistuje"},
    {"replaced_by_a_pipe", "victim.png", makePipe, false, "není obyčejný soubor"},
    {"replaced_by_a_folder", "victim.png", makeFolder, false, "není obyčejný soubor"},
    {"overwritten_with_text", "victim.png", makeGarbage, false, "nelze načíst"},
    {"locked_after_listing", "victim.png", lockFile, true, "nelze otevřít"},
    {"unreadable", "locked.png", nullptr, true, "nelze otevřít"},
    {"empty", "empty.png", nullptr, false, "nelze načíst"},
    {"replaced_by_a_link_to_a_pipe", "victim.png", linkToPipe, false, "není obyčejný soubor"},
};

void PrintTo(const SpoilCase& c, std::ostream* os) { *os << c.name; }

class HostileFolderChoice : public HostileFolderTest, public ::testing::WithParamInterface<SpoilCase> {};

// Each ends in a Czech message that names the file, and the picture in use stays as it was.
TEST_P(HostileFolderChoice, EndsInAMessageAndKeepsThePicture)
{
    const SpoilCase& c = GetParam();
    const QString entry = QString::fromUtf8(c.entry);
    chooseWithHistory();
    const PictureState before = stateOf(*form);
    const QByteArray path = encoded(folder + entry);
    if (c.spoil)
        c.spoil(path);

    std::optional<AsNobody> nobody;
    if (c.asNobody) {
        nobody.emplace();
        if (!nobody->holds())
            GTEST_SKIP() << "the file system identity cannot be changed here, and root reads any file";
    }
    PipeWatch watch(path);
    choose(entry);
    nobody.reset();

    EXPECT_EQ(watch.readersSeen(), 0) << "the window opened the pipe and waited on it";
    ASSERT_EQ(dialogs->errors.size(), 1);
    const QString message = dialogs->errors.front();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    EXPECT_TRUE(message.contains(entry)) << message.toStdString();
    expectSameState(before, stateOf(*form));

    // The window goes on: the picture it had can be chosen again.
    dialogs->errors.clear();
    choose(QStringLiteral("wide.png"));
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->PictureTransparentColor, kWhite);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFolderChoice, ::testing::ValuesIn(kSpoilCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The export loads the chosen file once more; what befell it since ends the export with a
// message, before anything is written or the picture rebuilt.
TEST_F(HostileFolderTest, ExportOfAPictureThatChangedSinceItWasChosen)
{
    QTemporaryDir outDir;
    typeInto(form->memo, QStringLiteral("Pozor"));
    const SpoilCase* spoils[] = {&kSpoilCases[0], &kSpoilCases[1], &kSpoilCases[2], &kSpoilCases[3]};
    for (const SpoilCase* c : spoils) {
        SCOPED_TRACE(c->name);
        const QString name = QStringLiteral("victim.png");
        const QByteArray path = encoded(folder + name);
        ::unlink(path.constData());
        ::rmdir(path.constData());
        savePicture(folder + name, 50, 50);
        choose(name);
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        const PictureState before = stateOf(*form);
        c->spoil(path);

        PipeWatch watch(path);
        dialogs->saveNames.push_back(outDir.filePath(QString::fromLatin1(c->name)));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        EXPECT_EQ(watch.readersSeen(), 0) << "the export opened the pipe and waited on it";
        ASSERT_EQ(dialogs->errors.size(), 1);
        EXPECT_TRUE(dialogs->errors.front().contains(QString::fromUtf8(c->message)))
            << dialogs->errors.front().toStdString();
        EXPECT_TRUE(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
        expectSameState(before, stateOf(*form));
        dialogs->errors.clear();
    }
}

} // namespace
