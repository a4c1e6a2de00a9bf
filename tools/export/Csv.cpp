#include "tools/export/Csv.h"

#include "tools/export/ExportJob.h"

#include <QDir>
#include <QStringDecoder>

namespace {

bool endsField(QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Reads the text a record at a time. `line_` counts every line end passed, also those inside
// quoted fields, so that each record and each unclosed quote can name its line.
class CsvReader {
public:
    explicit CsvReader(const QString& text) : text_(text), n_(text.size()) {}

    bool atEnd() const { return i_ >= n_; }

    // Steps over a line end ("\r\n", "\r" or "\n"), if one is here, counting it.
    bool lineEnd()
    {
        if (i_ >= n_)
            return false;
        if (text_[i_] == QLatin1Char('\r')) {
            ++i_;
            if (i_ < n_ && text_[i_] == QLatin1Char('\n'))
                ++i_;
        } else if (text_[i_] == QLatin1Char('\n')) {
            ++i_;
        } else {
            return false;
        }
        ++line_;
        return true;
    }

    // The record that starts here, on a line that is not empty. A malformed one carries its
    // error, and reading goes on at the next line.
    CsvRecord record()
    {
        CsvRecord record;
        record.line = line_;
        for (;;) {
            QString field;
            const bool sound = text_[i_] == QLatin1Char('"') ? quotedField(record, field) : plainField(record, field);
            if (!sound)
                break;
            record.fields << field;
            if (i_ < n_ && text_[i_] == QLatin1Char(',')) {
                ++i_;
                if (i_ >= n_) { // a comma at the very end: one more empty field
                    record.fields << QString();
                    break;
                }
                continue;
            }
            lineEnd();
            break;
        }
        return record;
    }

private:
    void skipRestOfLine()
    {
        while (i_ < n_ && !lineEnd())
            ++i_;
    }

    // A field in quotes, from its opening quote on. False, with the record's error set, when
    // the quote is never closed or something other than a field's end follows it.
    bool quotedField(CsvRecord& record, QString& field)
    {
        const int quoteLine = line_;
        ++i_;
        if (!untilClosingQuote(field)) {
            record.error = QStringLiteral("uvozovky otevřené na řádku %1 nejsou uzavřeny").arg(quoteLine);
            return false;
        }
        if (i_ < n_ && !endsField(text_[i_])) {
            record.error = QStringLiteral("za uzavírací uvozovkou pole %1 smí být jen čárka nebo konec řádku")
                               .arg(record.fields.size() + 1);
            skipRestOfLine();
            return false;
        }
        return true;
    }

    // The quoted text up to and past its closing quote, a doubled quote read as one. False when
    // the text ends first.
    bool untilClosingQuote(QString& field)
    {
        while (i_ < n_) {
            if (text_[i_] == QLatin1Char('"')) {
                if (i_ + 1 < n_ && text_[i_ + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    i_ += 2;
                    continue;
                }
                ++i_;
                return true;
            }
            if (text_[i_] == QLatin1Char('\n') ||
                (text_[i_] == QLatin1Char('\r') && !(i_ + 1 < n_ && text_[i_ + 1] == QLatin1Char('\n'))))
                ++line_;
            field += text_[i_++];
        }
        return false;
    }

    // A field without quotes, up to a comma or the line's end. A quote inside it is an error.
    bool plainField(CsvRecord& record, QString& field)
    {
        while (i_ < n_ && !endsField(text_[i_])) {
            if (text_[i_] == QLatin1Char('"')) {
                record.error = QStringLiteral("uvozovka uprostřed pole %1; pole s uvozovkou celé uzavřete do "
                                              "uvozovek a uvozovku v něm zdvojte")
                                   .arg(record.fields.size() + 1);
                skipRestOfLine();
                return false;
            }
            field += text_[i_++];
        }
        return true;
    }

    const QString& text_;
    const qsizetype n_;
    qsizetype i_ = 0;
    int line_ = 1;
};

} // namespace

std::vector<CsvRecord> parseCsv(const QString& text)
{
    std::vector<CsvRecord> records;
    CsvReader reader(text);
    while (!reader.atEnd()) {
        if (reader.lineEnd()) // an empty line
            continue;
        records.push_back(reader.record());
    }
    return records;
}

QString decodeCsvText(const QByteArray& bytes, const QString& fileName)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decode line by line, so that the first line that is not UTF-8 can be named.
    QString text;
    text.reserve(bytes.size());
    int line = 1;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        text += decoder.decode(QByteArrayView(bytes).sliced(start, end - start));
        if (decoder.hasError())
            throw UsageError(QStringLiteral("Soubor „%1“ není v kódování UTF-8 (řádek %2). Uložte jej jako "
                                            "„CSV UTF-8“.")
                                 .arg(QDir::toNativeSeparators(fileName))
                                 .arg(line));
        start = end;
        ++line;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
