// "Nová podle vzoru…": the gallery of ready-made signs opened from the window, searched without
// diacritics, filtered by family, chosen by keyboard, and the question about unsaved changes.

#include "WindowFixture.h"
#include "app/TemplateGallery.h"
#include "document/Backgrounds.h"
#include "document/SignFile.h"
#include "export/ExportSize.h"
#include "sign/SafetyColours.h"
#include "support/Files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextDocument>

namespace {

const QString kShipped = QStringLiteral(TABELKY_SOURCE_DIR "/vzory");

class TemplateGalleryWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        openWindow();
        form->TemplateFolders = {kShipped, own.path()};
    }

    // Opens the gallery with Ctrl+Shift+N and lets `drive` work it.
    void openGallery(const std::function<void(TemplateGallery&)>& drive)
    {
        dialogs->dialogScript = [&](QDialog& dialog) {
            auto& gallery = dynamic_cast<TemplateGallery&>(dialog);
            // Shown as running it would show it, so focus and the keys work as for the user.
            gallery.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&gallery, 60000));
            QApplication::setActiveWindow(&gallery);
            drive(gallery);
            gallery.hide();
            return gallery.result() == QDialog::Accepted;
        };
        const int before = dialogs->dialogsRun;
        // Back to the window, as after the gallery closes.
        QApplication::setActiveWindow(form.get());
        QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(dialogs->dialogsRun, before + 1) << "Ctrl+Shift+N opens the gallery";
    }

    QTemporaryDir own;
};

TEST_F(TemplateGalleryWindowTest, TypedWordsWithoutDiacriticsFindTheSignAndEnterMakesItTheSign)
{
    openGallery([](TemplateGallery& g) {
        EXPECT_GE(g.SignList->count(), 60);
        typeText(g.SearchEdit, QStringLiteral("koureni"));
        // In the order of the system's collation.
        QStringList shown = g.shownTitles();
        shown.sort();
        QStringList expected{QStringLiteral("Zákaz kouření"),
                             QStringLiteral("Zákaz kouření (na šířku)"),
                             QStringLiteral("Zákaz kouření (jen symbol)"),
                             QStringLiteral("Zákaz kouření / No smoking"),
                             QStringLiteral("Zákaz kouření / No smoking (na šířku)"),
                             QStringLiteral("Zákaz kouření a manipulace s otevřeným ohněm"),
                             QStringLiteral("Zákaz kouření a otevřeného ohně (více symbolů)"),
                             QStringLiteral("Zákaz jídla, pití a kouření (více symbolů)")};
        expected.sort();
        EXPECT_EQ(shown, expected);
        // Down into the list, right to the portrait sign, Enter.
        QTest::keyClick(g.SearchEdit, Qt::Key_Down);
        for (int i = 0; i < expected.size() && g.SignList->currentItem()->text() != QStringLiteral("Zákaz kouření");
             ++i)
            QTest::keyClick(g.SignList, Qt::Key_Right);
        ASSERT_EQ(g.SignList->currentItem()->text(), QStringLiteral("Zákaz kouření"));
        QTest::keyClick(g.SignList, Qt::Key_Return);
    });
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Zákaz kouření"));
    EXPECT_EQ(form->RadioGroup1->itemIndex(), FrameProhibition);
    EXPECT_TRUE(form->StandardCheckBox->isChecked());
    EXPECT_EQ(previewPixel(3, kPreviewHeight - 3), kSafetyRed);
    // A new sign, unsaved: no file name, and the title says it has changes.
    EXPECT_TRUE(form->SignFileName.isEmpty());
    EXPECT_TRUE(form->isSignModified());
    EXPECT_TRUE(form->windowTitle().endsWith(QLatin1Char('*')));
}

TEST_F(TemplateGalleryWindowTest, TheFamilyFilterAndTheArrowKeysChoose)
{
    openGallery([](TemplateGallery& g) {
        g.FamilyBox->setCurrentIndex(1 + static_cast<int>(TemplateFamily::Mandatory));
        const QStringList mandatory = g.shownTitles();
        EXPECT_GE(mandatory.size(), 10);
        EXPECT_TRUE(mandatory.contains(QStringLiteral("Používejte ochranu sluchu")));
        EXPECT_FALSE(mandatory.contains(QStringLiteral("Zákaz kouření")));
        // The search narrows the family further; a word of another family finds nothing in it.
        typeText(g.SearchEdit, QStringLiteral("kour"));
        EXPECT_TRUE(g.shownTitles().isEmpty());
        g.SearchEdit->clear();
        typeText(g.SearchEdit, QStringLiteral("pouzivejte o"));
        const QStringList found = g.shownTitles();
        ASSERT_GE(found.size(), 2);
        // Down into the list, right to the second sign, Enter.
        QTest::keyClick(g.SearchEdit, Qt::Key_Down);
        EXPECT_TRUE(g.SignList->hasFocus());
        QTest::keyClick(g.SignList, Qt::Key_Right);
        EXPECT_EQ(g.SignList->currentItem()->text(), found[1]);
        QTest::keyClick(g.SignList, Qt::Key_Return);
        EXPECT_EQ(g.result(), QDialog::Accepted);
        EXPECT_EQ(templateTitle(readSignFile(*g.chosenPath())), found[1]);
    });
    EXPECT_EQ(form->RadioGroup1->itemIndex(), FrameMandatory);
    EXPECT_EQ(previewPixel(3, kPreviewHeight - 3), kSafetyBlue);
    // The mandatory pictogram is white on the blue disc: the disc's middle holds white.
    bool white = false;
    for (int y = 60; y < 186 && !white; ++y)
        for (int x = 60; x < 186 && !white; ++x)
            white = previewPixel(x, y) == kWhite;
    EXPECT_TRUE(white);
}

// A ready-made sign of another layout keeps the export's width and takes its own proportion, as
// choosing the layout does; "Nová" goes back to the portrait sign's.
TEST_F(TemplateGalleryWindowTest, ASignOfAnotherLayoutTakesItsProportionForTheKeptSize)
{
    form->SpinEdit2->setValue(800);
    ASSERT_EQ(form->SpinEdit3->value(), linkedHeight(800));
    dialogs->saveChangesAnswers = {SaveChanges::Discard};
    openGallery([](TemplateGallery& g) {
        typeText(g.SearchEdit, QStringLiteral("kancelar"));
        EXPECT_EQ(g.shownTitles(), QStringList{QStringLiteral("Kancelář 101 (jen text)")});
        QTest::keyClick(g.SearchEdit, Qt::Key_Return);
    });
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Kancelář 101"));
    EXPECT_EQ(form->signDocument().settings.layout, SignLayoutKind::TextOnly);
    EXPECT_EQ(form->SpinEdit2->value(), 800);
    EXPECT_EQ(form->SpinEdit3->value(), 400);
    EXPECT_EQ(form->signDocument().settings.height, 400);

    // The size of a sign of the same layout stays as the user set it: another plate keeps 600 x 300.
    form->SpinEdit2->setValue(600);
    ASSERT_EQ(form->SpinEdit3->value(), 300);
    dialogs->saveChangesAnswers = {SaveChanges::Discard};
    openGallery([](TemplateGallery& g) {
        typeText(g.SearchEdit, QStringLiteral("sklad"));
        QTest::keyClick(g.SearchEdit, Qt::Key_Return);
    });
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Sklad"));
    EXPECT_EQ(form->SpinEdit2->value(), 600);
    EXPECT_EQ(form->SpinEdit3->value(), 300);

    dialogs->saveChangesAnswers = {SaveChanges::Discard};
    form->SignNewAction->trigger();
    EXPECT_EQ(form->signDocument().settings.layout, SignLayoutKind::Portrait);
    EXPECT_EQ(form->SpinEdit2->value(), 600);
    EXPECT_EQ(form->SpinEdit3->value(), linkedHeight(600));
}

TEST_F(TemplateGalleryWindowTest, UnsavedChangesAreAskedAboutBeforeTheChosenSignReplacesThem)
{
    typeInto(form->memo, QStringLiteral("Můj text"));
    const auto chooseFirstAid = [](TemplateGallery& g) {
        typeText(g.SearchEdit, QStringLiteral("prvni pomoc"));
        QTest::keyClick(g.SearchEdit, Qt::Key_Return);
    };
    dialogs->saveChangesAnswers = {SaveChanges::Cancel};
    openGallery(chooseFirstAid);
    EXPECT_EQ(dialogs->saveChangesQuestions, QStringList{QStringLiteral("Bez názvu")});
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Můj text"));

    dialogs->saveChangesAnswers = {SaveChanges::Discard};
    openGallery(chooseFirstAid);
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("První pomoc"));
    EXPECT_EQ(previewPixel(3, kPreviewHeight - 3), kSafetyGreen);

    // Cancelling the gallery changes nothing and asks nothing.
    const int questions = static_cast<int>(dialogs->saveChangesQuestions.size());
    openGallery([](TemplateGallery& g) { g.reject(); });
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("První pomoc"));
    EXPECT_EQ(dialogs->saveChangesQuestions.size(), questions);
}

TEST_F(TemplateGalleryWindowTest, OwnSignsJoinBadFilesAreNamedAndThumbnailsAreTheSigns)
{
    SignDocument mine;
    mine.settings.frame = FrameNone;
    mine.settings.background = backgroundOfItem(5);
    mine.settings.standardLook = true;
    mine.text = QStringLiteral("Sraz zaměstnanců");
    writeSignFile(mine, QDir(own.path()).filePath(QStringLiteral("sraz.tabelka")));
    {
        writeFile(QDir(own.path()).filePath(QStringLiteral("rozbity.tabelka")), "{\"version\": 1, \"text\": [[[[");
    }
    openGallery([](TemplateGallery& g) {
        EXPECT_TRUE(g.SkippedList->isVisible());
        EXPECT_TRUE(g.SkippedList->toPlainText().contains(QStringLiteral("rozbity.tabelka")));
        typeText(g.SearchEdit, QStringLiteral("zamestnancu"));
        ASSERT_EQ(g.shownTitles(), QStringList{QStringLiteral("Sraz zaměstnanců")});
        // Each thumbnail is the sign drawn small: the band in the family's safety colour.
        g.SearchEdit->clear();
        const struct {
            const char* title;
            Color band;
        } kCases[] = {{"Sraz zaměstnanců", kSafetyGreen},
                      {"Hasicí přístroj", kSafetyRed},
                      {"Používejte ochranu sluchu", kSafetyBlue},
                      {"Pozor! Elektrické zařízení", kSafetyYellow}};
        for (const auto& c : kCases) {
            const QList<QListWidgetItem*> items = g.SignList->findItems(QString::fromUtf8(c.title), Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << c.title;
            g.SignList->scrollToItem(items.front());
            g.settleThumbnails();
            const QImage thumb = items.front()->icon().pixmap(TemplateGallery::thumbnailSize()).toImage();
            ASSERT_EQ(thumb.size(), TemplateGallery::thumbnailSize());
            EXPECT_EQ(fromQRgb(thumb.pixel(1, thumb.height() - 2)), c.band) << c.title;
        }
        g.reject();
    });
}

// A user's folder of many signs: the list comes from their titles, a thumbnail is drawn only for
// a sign in view and only a few are kept, and a sign's picture is read only when it is drawn or
// chosen. One sign's picture is damaged: it is listed all the same, and choosing it says why.
TEST_F(TemplateGalleryWindowTest, ManySignsAreListedByTitleAndOnlyThoseInViewAreDrawn)
{
    constexpr int kSigns = 160;
    SignDocument sign;
    sign.settings.frame = FrameWarning;
    sign.settings.background = backgroundOfItem(3);
    sign.settings.standardLook = true;
    sign.settings.picturePath = QStringLiteral("trojuhelnik.png");
    sign.settings.pictureData = fileBytes(QStringLiteral(TABELKY_FIXTURES_DIR "/png-transparency.png"));
    ASSERT_FALSE(sign.settings.pictureData.isEmpty());
    for (int i = 0; i < kSigns; ++i) {
        sign.text = QStringLiteral("Vlastní výstraha %1").arg(i, 3, 10, QLatin1Char('0'));
        writeFile(QDir(own.path()).filePath(QStringLiteral("vlastni-%1.tabelka").arg(i)), signFileBytes(sign));
    }
    // Bytes that no reader takes for a PNG, in a sign that is sound otherwise.
    sign.text = QStringLiteral("Poškozený obrázek");
    sign.settings.pictureData = QByteArray("\x89PNG\r\n\x1a\n damaged beyond repair");
    writeFile(QDir(own.path()).filePath(QStringLiteral("poskozeny.tabelka")), signFileBytes(sign));

    openGallery([&](TemplateGallery& g) {
        EXPECT_FALSE(g.SkippedList->isVisible()) << g.SkippedList->toPlainText().toStdString();
        EXPECT_GE(g.SignList->count(), kSigns + 60);
        typeText(g.SearchEdit, QStringLiteral("vlastni vystraha"));
        ASSERT_EQ(g.shownTitles().size(), kSigns);
        g.settleThumbnails();
        const int inView = g.thumbnailsHeld();
        EXPECT_GT(inView, 0);
        EXPECT_LT(inView, 60) << "only the signs in view are drawn";
        // Scrolled through to the end, the thumbnails of the signs passed are dropped.
        QScrollBar* bar = g.SignList->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        for (int step = 0; step < 200 && bar->value() < bar->maximum(); ++step) {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            g.settleThumbnails();
            EXPECT_LE(g.thumbnailsHeld(), inView * 2 + TemplateGallery::kKeptThumbnails);
        }
        EXPECT_EQ(bar->value(), bar->maximum());
        const QList<QListWidgetItem*> lasts =
            g.SignList->findItems(QStringLiteral("Vlastní výstraha 159"), Qt::MatchExactly);
        ASSERT_EQ(lasts.size(), 1);
        QListWidgetItem* last = lasts.front();
        const QImage thumb = last->icon().pixmap(TemplateGallery::thumbnailSize()).toImage();
        EXPECT_EQ(fromQRgb(thumb.pixel(1, thumb.height() - 2)), kSafetyYellow);
        g.SearchEdit->clear();
        typeText(g.SearchEdit, QStringLiteral("poskozeny"));
        ASSERT_EQ(g.shownTitles(), QStringList{QStringLiteral("Poškozený obrázek")});
        QTest::keyClick(g.SearchEdit, Qt::Key_Return);
    });
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors.front().contains(QStringLiteral("trojuhelnik.png")))
        << dialogs->errors.front().toStdString();
    EXPECT_NE(form->memo->toPlainText(), QStringLiteral("Poškozený obrázek"));
}

// Hundreds of files left out take a few lines that scroll: the dialog and its buttons stay on the
// screen.
TEST_F(TemplateGalleryWindowTest, ManyFilesLeftOutKeepTheDialogWithinTheScreen)
{
    for (int i = 0; i < 500; ++i)
        writeFile(QDir(own.path()).filePath(QStringLiteral("rozbity-%1.tabelka").arg(i)), "{\"version\": 1");
    openGallery([](TemplateGallery& g) {
        EXPECT_EQ(g.SkippedList->document()->blockCount(), 500);
        const QRect screen = g.screen()->availableGeometry();
        EXPECT_LE(g.frameGeometry().height(), screen.height());
        auto* buttons = g.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        const QRect onDialog(buttons->mapTo(&g, QPoint(0, 0)), buttons->size());
        EXPECT_TRUE(g.rect().contains(onDialog)) << onDialog.y() << " of " << g.height();
        EXPECT_TRUE(buttons->isVisible());
        g.reject();
    });
}

TEST_F(TemplateGalleryWindowTest, AReadyMadeSignKeepsTheExportChoicesAsNewDoes)
{
    // A4 PDF: the format and the page in millimetres.
    chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Pdf));
    pasteInto(form->SpinEdit2, QStringLiteral("210"));
    QTest::keyClick(form->SpinEdit2, Qt::Key_Tab);
    pasteInto(form->SpinEdit3, QStringLiteral("297"));
    QTest::keyClick(form->SpinEdit3, Qt::Key_Tab);
    chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Jpg));
    pasteInto(form->SpinEdit4, QStringLiteral("55"));
    QTest::keyClick(form->SpinEdit4, Qt::Key_Tab);
    chooseItem(form->ComboBox2, static_cast<int>(ExportFormat::Pdf));
    const SignDocument before = form->document();
    ASSERT_EQ(before.quality, 55);
    ASSERT_NE(before.page, PageSizeMm{});
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);

    openGallery([](TemplateGallery& g) {
        typeText(g.SearchEdit, QStringLiteral("dychadel"));
        QTest::keyClick(g.SearchEdit, Qt::Key_Return);
    });
    const SignDocument after = form->document();
    ASSERT_EQ(form->memo->toPlainText(), readSignFile(kShipped + QStringLiteral("/ochrana-dychadel.tabelka")).text);
    EXPECT_EQ(form->ComboBox2->itemIndex(), static_cast<int>(ExportFormat::Pdf));
    EXPECT_EQ(form->SpinEdit2->value(), before.page.width);
    EXPECT_EQ(form->SpinEdit3->value(), before.page.height);
    EXPECT_EQ(after.format, before.format);
    EXPECT_EQ(after.page, before.page);
    EXPECT_EQ(after.settings.width, before.settings.width);
    EXPECT_EQ(after.settings.height, before.settings.height);
    EXPECT_EQ(after.quality, before.quality);

    // "Nová" after it keeps the same.
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    form->SignNewAction->trigger();
    EXPECT_TRUE(form->memo->toPlainText().isEmpty());
    EXPECT_EQ(form->document().quality, 55);
    EXPECT_EQ(form->document().page, before.page);
    EXPECT_EQ(form->ComboBox2->itemIndex(), static_cast<int>(ExportFormat::Pdf));
}

TEST_F(TemplateGalleryWindowTest, TheGalleryFindsAsThePictureListDoesByThePictogramsWords)
{
    // The window's picture folder with the shipped catalogue: its search words are the list's.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky/katalog.tsv"),
                            pictures.filePath(QStringLiteral("katalog.tsv"))));
    for (const char* name : {"prvni-pomoc.svg", "unikova-cesta-doleva.svg", "nouzovy-vychod.svg"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky/") + QLatin1String(name),
                                pictures.filePath(QLatin1String(name))));
    form->pictureFolderChanged();
    const struct {
        const char* typed;
        const char* picture; // the list shows it
        QStringList signs;   // the gallery shows at least these
    } kCases[] = {
        {"lékárnička", "prvni-pomoc.svg", {QStringLiteral("První pomoc")}},
        {"LEKARNICKA", "prvni-pomoc.svg", {QStringLiteral("První pomoc")}},
        {"vychod",
         "unikova-cesta-doleva.svg",
         {QStringLiteral("Nouzový východ"), QStringLiteral("Úniková cesta vlevo"),
          QStringLiteral("Úniková cesta vpravo")}},
    };
    for (const auto& c : kCases) {
        const QString typed = QString::fromUtf8(c.typed);
        form->PictureSearchEdit->clear();
        typeInto(form->PictureSearchEdit, typed);
        const QList<QListWidgetItem*> items = form->FileListBox1->findItems(QLatin1String(c.picture), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << c.picture;
        EXPECT_FALSE(items.front()->isHidden()) << c.typed;
        openGallery([&](TemplateGallery& g) {
            typeText(g.SearchEdit, typed);
            const QStringList shown = g.shownTitles();
            for (const QString& sign : c.signs)
                EXPECT_TRUE(shown.contains(sign)) << c.typed << ": " << sign.toStdString();
            // Still a search: a word no sign is found by shows none.
            g.SearchEdit->clear();
            typeText(g.SearchEdit, typed + QStringLiteral(" xyzzy"));
            EXPECT_TRUE(g.shownTitles().isEmpty()) << c.typed;
            g.reject();
        });
    }
}

TEST_F(TemplateGalleryWindowTest, EveryLabelIsShownWholeWrappedUnderItsThumbnail)
{
    openGallery([](TemplateGallery& g) {
        const QFontMetrics metrics(g.SignList->font());
        int wrapped = 0;
        for (int i = 0; i < g.SignList->count(); ++i) {
            QListWidgetItem* item = g.SignList->item(i);
            const QRect cell = g.SignList->visualRect(g.SignList->indexFromItem(item));
            // The title wrapped at word boundaries to the cell's width, under the thumbnail.
            const QRect text = metrics.boundingRect(QRect(0, 0, cell.width(), 1000),
                                                    Qt::TextWordWrap | Qt::AlignHCenter, item->text());
            if (text.height() > metrics.lineSpacing())
                ++wrapped;
            EXPECT_GE(cell.height(), TemplateGallery::thumbnailSize().height() + text.height())
                << item->text().toStdString();
        }
        EXPECT_GT(wrapped, 0) << "some titles take more than one line";
        g.reject();
    });
}

} // namespace
