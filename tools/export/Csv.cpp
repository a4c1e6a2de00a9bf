#include "tools/export/Csv.h"

#include "tools/export/ExportJob.h"

#include <QDir>
#include <QStringDecoder>

std::vector<CsvRecord> parseCsv(const QString& text)
{
    std::vector<CsvRecord> records;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;

    // Steps over a line end at i, if there is one, counting it.
    auto lineEnd = [&]() {
        if (i >= n)
            return false;
        if (text[i] == QLatin1Char('\r')) {
            ++i;
            if (i < n && text[i] == QLatin1Char('\n'))
                ++i;
        } else if (text[i] == QLatin1Char('\n')) {
            ++i;
        } else {
            return false;
        }
        ++line;
        return true;
    };
    auto skipRestOfLine = [&]() {
        while (i < n && !lineEnd())
            ++i;
    };

    while (i < n) {
        if (lineEnd()) // an empty line
            continue;
        CsvRecord record;
        record.line = line;
        for (;;) {
            QString field;
            if (text[i] == QLatin1Char('"')) {
                const int quoteLine = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    if (text[i] == QLatin1Char('"')) {
                        if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                            field += QLatin1Char('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (text[i] == QLatin1Char('\n') ||
                        (text[i] == QLatin1Char('\r') && !(i + 1 < n && text[i + 1] == QLatin1Char('\n'))))
                        ++line;
                    field += text[i++];
                }
                if (!closed) {
                    record.error = QStringLiteral("uvozovky otevřené na řádku %1 nejsou uzavřeny").arg(quoteLine);
                    break;
                }
                if (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') &&
                    text[i] != QLatin1Char('\n')) {
                    record.error = QStringLiteral("za uzavírací uvozovkou pole %1 smí být jen čárka nebo konec řádku")
                                       .arg(record.fields.size() + 1);
                    skipRestOfLine();
                    break;
                }
            } else {
                while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') &&
                       text[i] != QLatin1Char('\n')) {
                    if (text[i] == QLatin1Char('"')) {
                        record.error = QStringLiteral("uvozovka uprostřed pole %1; pole s uvozovkou celé uzavřete do "
                                                      "uvozovek a uvozovku v něm zdvojte")
                                           .arg(record.fields.size() + 1);
                        break;
                    }
                    field += text[i++];
                }
                if (!record.error.isEmpty()) {
                    skipRestOfLine();
                    break;
                }
            }
            record.fields << field;
            if (i < n && text[i] == QLatin1Char(',')) {
                ++i;
                if (i >= n) { // a comma at the very end: one more empty field
                    record.fields << QString();
                    break;
                }
                continue;
            }
            lineEnd();
            break;
        }
        records.push_back(std::move(record));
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
