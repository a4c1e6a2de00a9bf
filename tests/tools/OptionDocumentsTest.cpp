// The tool's options as the table gives them: every option in --help, in both manual pages and
// in the README's list, every sign option a column of the batch; and the sign's fields named once
// for the sign file and the options alike.

#include "document/SignFields.h"
#include "document/SignFile.h"
#include "tools/export/Batch.h"
#include "tools/export/CommandLine.h"
#include "tools/export/ExportJob.h"
#include "tools/export/Options.h"

#include "support/Files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// As a manual page writes the option: every hyphen escaped.
QString inManualPage(const QString& option) { return QString(option).replace(QLatin1Char('-'), QLatin1String("\\-")); }

} // namespace

TEST(OptionDocuments, EveryOptionIsInTheHelpTheManualPagesAndTheReadme)
{
    const QString help = helpText();
    const QString english =
        QString::fromUtf8(fileBytes(QStringLiteral(TABELKY_SOURCE_DIR "/packaging/man/tabelky-export.1")));
    const QString czech =
        QString::fromUtf8(fileBytes(QStringLiteral(TABELKY_SOURCE_DIR "/packaging/man/cs/tabelky-export.1")));
    const QString readme = QString::fromUtf8(fileBytes(QStringLiteral(TABELKY_SOURCE_DIR "/README.md")));
    ASSERT_FALSE(english.isEmpty());
    ASSERT_FALSE(czech.isEmpty());
    ASSERT_FALSE(readme.isEmpty());
    for (const ToolOption& option : toolOptions()) {
        if (option.use == ToolOption::Operand)
            continue;
        const QString name = QStringLiteral("--") + QLatin1String(option.name);
        // Whole words only: "--width" must not pass for "--width-mm".
        const QRegularExpression word(QRegularExpression::escape(name) + QStringLiteral("(?![-\\w])"));
        const QRegularExpression manWord(QRegularExpression::escape(inManualPage(name)) +
                                         QStringLiteral("(?!\\\\-|\\w)"));
        EXPECT_TRUE(help.contains(word)) << name.toStdString() << " missing from --help";
        EXPECT_TRUE(english.contains(manWord)) << name.toStdString() << " missing from the English manual page";
        EXPECT_TRUE(czech.contains(manWord)) << name.toStdString() << " missing from the Czech manual page";
        EXPECT_TRUE(readme.contains(QStringLiteral("`") + name)) << name.toStdString() << " missing from README.md";
    }
}

TEST(OptionDocuments, TheHelpNamesEachPartOnceAndItsDescriptionsStartInOneColumn)
{
    // Every description starts in the column after the terms; a term too long for it stands on
    // a line of its own, its description below.
    constexpr int kColumn = 26;
    const QStringList lines = optionsHelp().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList headings;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (!line.startsWith(QLatin1Char(' '))) {
            headings << line;
            continue;
        }
        const bool described =
            line.size() > kColumn && line[kColumn - 1] == QLatin1Char(' ') && line[kColumn] != QLatin1Char(' ');
        const bool termAlone = i + 1 < lines.size() && lines[i + 1].startsWith(QString(kColumn, QLatin1Char(' '))) &&
                               lines[i + 1][kColumn] != QLatin1Char(' ') && line.size() >= kColumn - 1;
        EXPECT_TRUE(described || termAlone) << line.toStdString();
    }
    QStringList unique = headings;
    unique.removeDuplicates();
    EXPECT_EQ(unique, headings) << headings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(headings.contains(QStringLiteral("Výstup:")));
}

TEST(OptionDocuments, EverySignOptionIsABatchColumnAndNothingElseIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const ToolOption& option : toolOptions()) {
        if (option.use == ToolOption::Operand)
            continue; // the batch's "output" column stands for it
        const QString name = QLatin1String(option.name);
        writeFile(dir.filePath(QStringLiteral("b.csv")),
                  (QStringLiteral("output,") + name + QStringLiteral("\n")).toUtf8());
        bool taken = true;
        try {
            loadBatch(dir.filePath(QStringLiteral("b.csv")), QString());
        } catch (const UsageError& e) {
            taken = !QString::fromUtf8(e.what()).contains(QStringLiteral("neznámý sloupec"));
            // The refusal lists the columns there are, all of them.
            if (!taken) {
                for (const QString& column : signOptionNames())
                    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(column)) << column.toStdString();
            }
        }
        EXPECT_EQ(taken, option.use == ToolOption::Sign) << name.toStdString();
    }
}

// Each field with an option: the value given to the tool is the value the sign file keeps under
// the field's key, and a value beyond the field's range is refused by both.
TEST(OptionDocuments, AFieldMeansTheSameInTheToolAndInTheSignFile)
{
    for (const SignField& field : signFields()) {
        if (!field.option)
            continue;
        SCOPED_TRACE(field.key);
        const ToolOption* option = toolOption(QLatin1String(field.option));
        ASSERT_NE(option, nullptr);
        ASSERT_EQ(fieldOfOption(*option), &field);

        // A value other than the starting one, as the tool reads it.
        const SignDocument start;
        FieldValue other = field.get(start);
        switch (field.kind) {
        case FieldKind::Integer:
            other.number = other.number == field.maximum ? field.minimum : field.maximum;
            break;
        case FieldKind::Flag:
            other.number = !other.number;
            break;
        case FieldKind::Colour:
            other.number = makeColor(0x12, 0x34, 0x56).value();
            break;
        case FieldKind::Text:
            other.text = QStringLiteral("Žluťoučký kůň");
            break;
        case FieldKind::Choice:
            other.number = (other.number + 1) % field.choices().size();
            break;
        }
        ExportJob job;
        applyOption(job, QLatin1String(field.option), fieldValueText(field, other), QStringLiteral("volby"));
        EXPECT_TRUE(job.given.contains(QLatin1String(field.option)));

        const SignDocument reread = parseSignFile(signFileBytes(job.options), QStringLiteral("a.tabelka"));
        const FieldValue back = field.get(reread);
        EXPECT_EQ(back.number, other.number);
        EXPECT_EQ(back.text, other.text);

        if (field.kind == FieldKind::Integer) {
            ExportJob refused;
            EXPECT_THROW(applyOption(refused, QLatin1String(field.option), QString::number(field.maximum + 1),
                                     QStringLiteral("volby")),
                         UsageError);
            QJsonObject json = QJsonDocument::fromJson(signFileBytes(start)).object();
            if (field.group().isEmpty()) {
                json.insert(field.name(), field.maximum + 1);
            } else {
                QJsonObject group = json.value(field.group()).toObject();
                group.insert(field.name(), field.maximum + 1);
                json.insert(field.group(), group);
            }
            EXPECT_THROW(parseSignFile(QJsonDocument(json).toJson(), QStringLiteral("a.tabelka")), SignFileError);
        }
    }
}
