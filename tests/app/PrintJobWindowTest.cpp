// What printing says of the sign: the printed document's title is the sign's, as an exported PDF's
// is, and a print to a file is offered under the sign's name in the folder the last one went to.
#include "WindowFixture.h"
#include "support/DebianTools.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

namespace {

QString pdfTitle(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdfinfo"), {pdf});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    return QRegularExpression(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption)
        .match(info)
        .captured(1)
        .trimmed();
}

class PrintJobWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        openWindow();
        typeInto(form->memo, QStringLiteral("Pozor\nvstup zakázán"));
        clickButton(form->RadioGroup1->button(FrameProhibition));
    }
    void print(const QString& toFile)
    {
        dialogs->printFile = toFile;
        QTest::keyClick(form->memo, Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    }
    QTemporaryDir out;
    QTemporaryDir elsewhere;
};

TEST_F(PrintJobWindowTest, APrintToAFileIsNamedAfterTheSignAndOfferedWhereTheLastWent)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // Before any print to a file: where exports go.
    form->ExportFolder = out.path();
    print(QString());
    EXPECT_EQ(dialogs->printJob.title, QStringLiteral("Pozor vstup zakázán"));
    EXPECT_EQ(dialogs->printJob.file, out.filePath(QStringLiteral("pozor-vstup-zakazan.pdf")));

    // Printed to a file elsewhere: the next print is offered there, and the PDF carries the title
    // the exported PDF carries.
    const QString printed = elsewhere.filePath(QStringLiteral("tisk.pdf"));
    print(printed);
    ASSERT_TRUE(QFileInfo(printed).isFile());
    print(QString());
    EXPECT_EQ(dialogs->printJob.file, elsewhere.filePath(QStringLiteral("pozor-vstup-zakazan.pdf")));
    chooseItem(form->ComboBox2, 4); // PDF
    dialogs->saveNames.push_back(out.filePath(QStringLiteral("export")));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo(out.filePath(QStringLiteral("export.pdf"))).isFile());
    EXPECT_EQ(pdfTitle(printed), pdfTitle(out.filePath(QStringLiteral("export.pdf"))));
    EXPECT_EQ(pdfTitle(printed), QStringLiteral("Pozor vstup zakázán"));

    // A saved sign is offered under its file's name.
    dialogs->saveNames.push_back(out.filePath(QStringLiteral("dilna.tabelka")));
    QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier);
    print(QString());
    EXPECT_EQ(dialogs->printJob.file, elsewhere.filePath(QStringLiteral("dilna.pdf")));
}

// Printed before anything was changed, the page shows the starting sign as the export draws it:
// the white square above the band in the starting background, not an empty page.
TEST(PrintAtStart, PrintsTheStartingSign)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    QTemporaryDir settingsHome, pictures, out;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsHome.path());
    auto d = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* dialogs = d.get();
    TForm1 form(std::move(d), pictures.path());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 60000));
    dialogs->printFile = out.filePath(QStringLiteral("start.pdf"));
    QTest::mouseClick(form.Button8, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    QProcess render;
    render.start(QStringLiteral("/usr/bin/pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  dialogs->printFile, out.filePath(QStringLiteral("start"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(out.filePath(QStringLiteral("start.png")));
    ASSERT_FALSE(page.isNull());
    const QColor band = page.pixelColor(page.width() / 2, page.height() * 9 / 10);
    const QColor square = page.pixelColor(page.width() / 2, page.height() / 3);
    EXPECT_EQ(band, toQColor(form.document().settings.background)) << band.name().toStdString();
    EXPECT_EQ(square, QColor(Qt::white));
}

// The desktop's print dialog shows the offered file in its output file field, and the printer
// names the document as the sign.
TEST(PrintDialogFile, TheOfferedFileIsInTheOutputField)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows' print dialog is the system's own, with no output field of Qt's to read";
#endif
    QString shown;
    bool printDialogSeen = false;
    QTimer poll;
    QTimer printPoll; // the print dialog is modal in its turn: it is driven from a timer of its own
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        poll.stop();
        QObject::connect(&printPoll, &QTimer::timeout, [&] {
            auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!print)
                return;
            printPoll.stop();
            printDialogSeen = true;
            if (auto* field = print->findChild<QLineEdit*>(QStringLiteral("filename")))
                shown = field->text();
            print->reject();
        });
        printPoll.start(0);
        const QList<QAction*> actions = preview->findChildren<QAction*>();
        const auto printAction = std::find_if(actions.begin(), actions.end(),
                                              [](QAction* a) { return a->text() == QPrintPreviewDialog::tr("Print"); });
        if (printAction != actions.end())
            (*printAction)->trigger();
        printPoll.stop();
        preview->reject();
    });
    poll.start(0);
    QTemporaryDir folder;
    const QString offered = folder.filePath(QStringLiteral("pozor-vstup-zakazan.pdf"));
    QString documentName;
    QtDialogs().printPreview(
        nullptr,
        [&](QPrinter& printer) {
            documentName = printer.docName();
            return QSizeF(100, 100);
        },
        PrintJob{QStringLiteral("Pozor vstup zakázán"), offered});
    ASSERT_TRUE(printDialogSeen) << "the print preview's print action did not open the print dialog";
    EXPECT_EQ(shown, offered);
    EXPECT_EQ(documentName, QStringLiteral("Pozor vstup zakázán")) << "the printed document's title";
}

} // namespace
