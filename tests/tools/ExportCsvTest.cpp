// tabelky-export's batches: CSV records as RFC 4180 writes them, the file's encoding, and the
// rows read into jobs, each bad row with its line number while the others stay good.

#include "tools/export/Batch.h"
#include "tools/export/Csv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/Files.h"

namespace {

struct Expected {
    int line;
    QStringList fields; // empty with an error
    bool error = false;
};

TEST(Csv, RecordsFieldsAndLineNumbers)
{
    struct Case {
        const char* text;
        std::vector<Expected> records;
    };
    const Case cases[] = {
        {"a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"a,b\r\n1,2\r\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"a\rb", {{1, {"a"}}, {2, {"b"}}}},
        {"a,b", {{1, {"a", "b"}}}},
        {"\"x,y\",z", {{1, {"x,y", "z"}}}},
        {"\"say \"\"hi\"\"\",2", {{1, {"say \"hi\"", "2"}}}},
        {"\"\",\"\"\"\"", {{1, {"", "\""}}}},
        {",,\na,", {{1, {"", "", ""}}, {2, {"a", ""}}}},
        {"a\n\n\r\n\nb\n", {{1, {"a"}}, {5, {"b"}}}},
        {" a , b ", {{1, {" a ", " b "}}}},
        {"h\n\"one\ntwo\",x\nnext,y", {{1, {"h"}}, {2, {"one\ntwo", "x"}}, {4, {"next", "y"}}}},
        {"h\n\"one\r\ntwo\",x\r\nnext", {{1, {"h"}}, {2, {"one\r\ntwo", "x"}}, {4, {"next"}}}},
        // Malformed records: reading goes on at the next line.
        {"ab\"c,d\nok", {{1, {}, true}, {2, {"ok"}}}},
        {"\"ab\"c,d\nok", {{1, {}, true}, {2, {"ok"}}}},
        {"h\n\"open,\nmore", {{1, {"h"}}, {2, {}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<CsvRecord> records = parseCsv(QString::fromUtf8(c.text));
        ASSERT_EQ(records.size(), c.records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].line, c.records[i].line) << i;
            EXPECT_EQ(!records[i].error.isEmpty(), c.records[i].error) << i;
            if (!c.records[i].error) {
                EXPECT_EQ(records[i].fields, c.records[i].fields) << i;
            }
        }
    }
    // The unclosed quote is reported with the line it opened on.
    EXPECT_TRUE(parseCsv(QStringLiteral("h\nx\n\"open,\nmore"))[2].error.contains(QStringLiteral("3")));
}

TEST(Csv, TextMustBeUtf8)
{
    EXPECT_EQ(decodeCsvText("\xEF\xBB\xBFoutput,text\nA,\xC5\xBEluta\n", QStringLiteral("a.csv")),
              QStringLiteral("output,text\nA,žluta\n"));
    // "č" as Windows-1250 writes it, on line 3.
    try {
        decodeCsvText("output,text\nA,b\nB,\xE8\x65rven\xE1\n", QStringLiteral("/x/tabulky.csv"));
        FAIL() << "accepted a file that is not UTF-8";
    } catch (const UsageError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(QStringLiteral("/x/tabulky.csv")))) << e.what();
        EXPECT_TRUE(message.contains(QStringLiteral("řádek 3"))) << e.what();
    }
}

class BatchFile : public ::testing::Test {
protected:
    QString write(const QByteArray& content, const QString& name = QStringLiteral("tabulky.csv"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(BatchFile, WrongFilesAndHeadersRefuseTheWholeBatch)
{
    struct Case {
        QByteArray content;
        const char* named;
    };
    const Case cases[] = {
        {"", "prázdný"},
        {"\n\n", "prázdný"},
        {"output,colour\na,red\n", "colour"},
        {"output,Frame,frame\na,zakaz,zakaz\n", "frame"},
        {"frame,text\nzakaz,A\n", "output"},
        {"output,\"te\"xt\"\na,b\n", "řádek 1"},
        {"output,batch\na,b\n", "batch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        const QString path = write(c.content);
        try {
            loadBatch(path, QString());
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.named))) << e.what();
        }
    }
    EXPECT_THROW(loadBatch(dir.filePath(QStringLiteral("missing.csv")), QString()), UsageError);

    // A pipe or a folder in the batch's place is said to be one, and a pipe is never waited on.
    const QString pipe = dir.filePath(QStringLiteral("roura.csv"));
    ASSERT_EQ(makePipe(pipe), kFoldersHoldPipes);
    for (const QString& path : {pipe, dir.path()}) {
        if (path == pipe && !kFoldersHoldPipes)
            continue;
        try {
            loadBatch(path, QString());
            ADD_FAILURE() << "accepted " << path.toStdString();
        } catch (const UsageError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("není obyčejný soubor"))) << e.what();
        }
    }
}

TEST_F(BatchFile, RowsBecomeJobsAndBadRowsKeepTheirLineNumbers)
{
    const QString path = write("output,frame,text,picture,negative,turn,width,text-size\n"
                               "first,zakaz,\"Zákaz, vstupu\",pics/x.png,1,90,400,\n"
                               "second,kruh,A,,,,,\n"                    // line 3: bad frame
                               "third,,\"dva\n\"\"řádky\"\"\",,0,,,20\n" // lines 4-5
                               "fourth,,B,,1,,,\n"                       // line 6: negative without picture
                               "fifth,,C,,,,,\n"
                               "sixth,,C,,\n"        // line 8: too few fields
                               ",,D,,,,,\n"          // line 9: no output
                               "fifth.png,,E,,,,,\n" // line 10: fifth again
                               "\"bad\"x,,,,,,,\n"   // line 11
                               "last, vystraha ,,/abs/y.gif,,,,\n");
    const Batch batch = loadBatch(path, QString());
    ASSERT_EQ(batch.rows.size(), 10u);
    struct Row {
        int line;
        const char* error; // part of the message, or null for a good row
    };
    const Row rows[] = {{2, nullptr},     {3, "sloupce „frame“"}, {4, nullptr},    {6, "--picture"}, {7, nullptr},
                        {8, "má 5 polí"}, {9, "output"},          {10, "řádek 7"}, {11, "uvozov"},   {12, nullptr}};
    for (size_t i = 0; i < batch.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(batch.rows[i].line, rows[i].line);
        if (rows[i].error) {
            EXPECT_TRUE(batch.rows[i].error.contains(QString::fromUtf8(rows[i].error)))
                << batch.rows[i].error.toStdString();
        } else {
            EXPECT_TRUE(batch.rows[i].error.isEmpty()) << batch.rows[i].error.toStdString();
        }
    }

    const QDir csvDir(dir.path());
    const ExportJob& first = batch.rows[0].job;
    EXPECT_EQ(first.output, csvDir.filePath(QStringLiteral("first.png")));
    EXPECT_EQ(first.picture, csvDir.filePath(QStringLiteral("pics/x.png")));
    EXPECT_EQ(jobFrame(first), FrameProhibition);
    EXPECT_EQ(first.options.text, QStringLiteral("Zákaz, vstupu"));
    EXPECT_TRUE(jobRecord(first).negated);
    EXPECT_EQ(jobRecord(first).quarterTurns, 1);
    EXPECT_EQ(jobSize(first), QSize(400, 564));
    EXPECT_EQ(jobTextSize(first), 15) << "an empty cell keeps the default";

    const ExportJob& third = batch.rows[2].job;
    EXPECT_EQ(jobLines(third), (QStringList{"dva", "\"řádky\""}));
    EXPECT_FALSE(jobRecord(third).negated);
    EXPECT_EQ(jobTextSize(third), 20);

    const ExportJob& last = batch.rows[9].job;
    EXPECT_EQ(jobFrame(last), FrameWarning) << "spaces around a value do not count";
#if defined(_WIN32)
    // A name from the root is taken on the batch's drive.
    EXPECT_EQ(last.picture, csvDir.path().left(2) + QStringLiteral("/abs/y.gif"));
#else
    EXPECT_EQ(last.picture, QStringLiteral("/abs/y.gif"));
#endif
    EXPECT_EQ(last.output, csvDir.filePath(QStringLiteral("last.png")));
}

TEST_F(BatchFile, OutputsStayInsideTheOutputFolder)
{
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString path = write("output\n"
                               "a\n"
                               "sub/b.gif\n"
                               "../c\n"
                               "/tmp/d\n"
                               "sub/../../e\n"
                               "sub/../f\n"
                               "..\n"
                               "g/..\n");
    // ".." with ".png" added names a file "...png" inside, not the folder above.
    const Batch batch = loadBatch(path, out);
    struct Row {
        const char* path; // inside the output folder, or null when refused
    };
    const Row rows[] = {{"a.png"}, {"sub/b.gif"}, {nullptr}, {nullptr}, {nullptr}, {"f.png"}, {"...png"}, {"g/...png"}};
    ASSERT_EQ(batch.rows.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        if (rows[i].path) {
            EXPECT_TRUE(batch.rows[i].error.isEmpty()) << batch.rows[i].error.toStdString();
            EXPECT_EQ(batch.rows[i].job.output, out + QLatin1Char('/') + QString::fromUtf8(rows[i].path));
        } else {
            EXPECT_FALSE(batch.rows[i].error.isEmpty()) << batch.rows[i].job.output.toStdString();
        }
    }

    // Without an output folder the CSV's own folder is the start, and climbing out is allowed.
    const Batch free = loadBatch(path, QString());
    EXPECT_TRUE(free.rows[2].error.isEmpty());
    EXPECT_EQ(free.rows[2].job.output, QDir::cleanPath(dir.filePath(QStringLiteral("../c.png"))));
}

} // namespace

TEST_F(BatchFile, RowsMadeAtOnceGiveTheFilesAndMessagesOfRowsMadeInTurn)
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 8; y < 32; ++y)
        for (int x = 10 + y / 2; x < 50; ++x)
            picture.setPixel(x, y, qRgb(200, 20 + x, 40));
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("p.png")), "PNG"));
    QByteArray csv = "output,frame,picture,text,width,format,turn\n";
    const char* formats[] = {"png", "jpg", "bmp", "gif", "svg"}; // SVG in millimetres: no width
    const char* frames[] = {"bez-ramecku", "zakaz", "prikaz", "vystraha"};
    for (int i = 0; i < 14; ++i) {
        csv += QByteArray("sign") + QByteArray::number(i) + "," + frames[i % 4] + "," + (i % 3 ? "p.png" : "") +
               ",\"Řádek " + QByteArray::number(i) + "\"," +
               (i % 5 == 4 ? QByteArray() : QByteArray::number(120 + 37 * i)) + "," + formats[i % 5] + "," +
               (i % 2 && i % 3 ? "90" : "") + "\n";
        if (i == 4)
            csv += "bad,zakaz,,x,99999,png,\n"; // refused when read
        if (i == 9)
            csv += "gone,zakaz,missing.png,x,100,png,\n"; // fails when made
    }
    const QString path = write(csv);
    BatchSettings settings;
    settings.progressMinRows = 0;
    settings.progressIntervalMs = 0; // a progress line after every row
    QStringList messages[2];
    const int threads[] = {1, 4};
    const QStringList folders = {dir.filePath(QStringLiteral("in-turn")), dir.filePath(QStringLiteral("at-once"))};
    for (int run = 0; run < 2; ++run) {
        settings.threads = threads[run];
        const Batch batch = loadBatch(path, folders[run]);
        EXPECT_EQ(runBatch(
                      batch, [&](const QString& m) { messages[run] << m; }, settings),
                  ExitBatchRows);
    }
    EXPECT_EQ(messages[0], messages[1]);
    ASSERT_FALSE(messages[0].isEmpty());
    EXPECT_TRUE(messages[0].last().contains(QStringLiteral("vytvořeno 14 z 16"))) << messages[0].last().toStdString();
    const QStringList made = QDir(folders[0]).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(made.size(), 14);
    EXPECT_EQ(QDir(folders[1]).entryList(QDir::Files, QDir::Name), made);
    for (const QString& name : made) {
        QFile a{QDir(folders[0]).filePath(name)}, b{QDir(folders[1]).filePath(name)};
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll() == b.readAll()) << name.toStdString();
    }
}
