// The picture list's search and thumbnails: typed words find pictures by file name, Czech title
// and search words whatever the diacritics and letter case; the title is the tooltip; thumbnails
// come from the program's readers, and a file they refuse only goes without one.

#include "WindowFixture.h"

#include "app/PictureThumbnails.h"
#include "pictures/PictureSearch.h"
#include "support/Files.h"

#include <QLineEdit>

namespace {

class PictureSearchTest : public WindowTest {
protected:
    void SetUp() override
    {
        const QDir shipped(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky"));
        for (const char* name : {"pozarni-hydrant.svg", "nadzemni-hydrant.svg", "hlavni-uzaver-plynu.svg",
                                 "tlakove-lahve.svg", "zakaz-koureni.svg", "elektrina.svg", "katalog.tsv"})
            ASSERT_TRUE(QFile::copy(shipped.filePath(QLatin1String(name)), pictures.filePath(QLatin1String(name))))
                << name;
        // Not a picture at all, whatever its name says.
        writeFile(pictures.filePath(QStringLiteral("rozbity.png")), QByteArray("\x89PNG\r\n\x1a\nnic", 12));
        openWindow();
    }

    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < form->FileListBox1->count(); ++row)
            if (!form->FileListBox1->item(row)->isHidden())
                names << form->FileListBox1->item(row)->text();
        return names;
    }
};

TEST_F(PictureSearchTest, TypedWordsFindPicturesByNameTitleAndWords)
{
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"hydrant", {"nadzemni-hydrant.svg", "pozarni-hydrant.svg"}},
        {"uzaver plynu", {"hlavni-uzaver-plynu.svg"}},
        {"UZÁVĚR", {"hlavni-uzaver-plynu.svg"}},
        {"plyn", {"hlavni-uzaver-plynu.svg", "tlakove-lahve.svg"}}, // a search word of the bottles
        {"koureni", {"zakaz-koureni.svg"}},
        {"Zákaz kouření", {"zakaz-koureni.svg"}},
        {"rozbity", {"rozbity.png"}}, // a picture without a catalogue line is found by its name
        {"nic takoveho", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form->PictureSearchEdit->clear();
        typeInto(form->PictureSearchEdit, QString::fromUtf8(c.typed));
        EXPECT_EQ(shown(), c.found);
    }
    // Cleared, everything is shown again; the list's files and behaviour are as before.
    form->PictureSearchEdit->clear();
    EXPECT_EQ(shown().size(), 7);

    // From the keyboard: Down goes to the first picture found, and Enter chooses it.
    typeInto(form->PictureSearchEdit, QStringLiteral("plynu"));
    QTest::keyClick(form->PictureSearchEdit, Qt::Key_Down);
    EXPECT_TRUE(form->FileListBox1->hasFocus());
    QTest::keyClick(form->FileListBox1, Qt::Key_Space);
    EXPECT_TRUE(form->PictureFile.endsWith(QStringLiteral("hlavni-uzaver-plynu.svg")))
        << form->PictureFile.toStdString();
}

TEST_F(PictureSearchTest, TitlesAreTooltipsAndThumbnailsComeFromTheReaders)
{
    const QList<QListWidgetItem*> hydrant =
        form->FileListBox1->findItems(QStringLiteral("pozarni-hydrant.svg"), Qt::MatchExactly);
    ASSERT_EQ(hydrant.size(), 1);
    EXPECT_EQ(toolTipAsShown(hydrant.front()->toolTip()), QStringLiteral("Požární hydrant"));

    // Every picture the readers take gets its thumbnail; the broken file none, and no message.
    for (int row = 0; row < form->FileListBox1->count(); ++row) {
        QListWidgetItem* item = form->FileListBox1->item(row);
        if (item->text() == QLatin1String("rozbity.png"))
            continue;
        QTRY_VERIFY2_WITH_TIMEOUT(!item->icon().isNull(), qPrintable(item->text()), 60000);
        const QImage thumbnail = item->icon().pixmap(PictureThumbnails::kSide).toImage();
        // Drawn, not blank: the pictograms are black on white.
        bool dark = false;
        for (int y = 0; y < thumbnail.height() && !dark; ++y)
            for (int x = 0; x < thumbnail.width() && !dark; ++x)
                dark = qAlpha(thumbnail.pixel(x, y)) > 0 && qGray(thumbnail.pixel(x, y)) < 80;
        EXPECT_TRUE(dark) << item->text().toStdString();
    }
    const QList<QListWidgetItem*> broken =
        form->FileListBox1->findItems(QStringLiteral("rozbity.png"), Qt::MatchExactly);
    ASSERT_EQ(broken.size(), 1);
    EXPECT_TRUE(broken.front()->icon().isNull());
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

TEST(PictureSearchFolding, IgnoresDiacriticsCaseAndDashes)
{
    EXPECT_EQ(searchFolded(QStringLiteral("Hlavní UZÁVĚR-plynu_č.svg")), QStringLiteral("hlavni uzaver plynu c svg"));
    EXPECT_TRUE(searchMatches(searchFolded(QStringLiteral("uzaver  PLYNU")),
                              searchFolded(QStringLiteral("Hlavní uzávěr plynu"))));
    EXPECT_FALSE(searchMatches(searchFolded(QStringLiteral("uzaver vody")),
                               searchFolded(QStringLiteral("Hlavní uzávěr plynu"))));
    EXPECT_TRUE(searchMatches(searchFolded(QString()), searchFolded(QStringLiteral("cokoli"))));
}

} // namespace
