#pragma once
// Comma-separated values as RFC 4180 writes them: fields in double quotes may hold commas, line
// breaks and doubled quotes; records end at CRLF, LF or CR. Empty lines are skipped.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct CsvRecord {
    int line = 0; // the line the record starts on, from 1
    QStringList fields;
    QString error; // why the record is malformed; empty when it is sound
};

// Every record of the text. A malformed record is kept with its error and reading goes on at
// the next line.
std::vector<CsvRecord> parseCsv(const QString& text);

// The file's bytes as UTF-8 text, a byte order mark dropped. Throws UsageError naming the file
// and the line of the first byte that is not UTF-8.
QString decodeCsvText(const QByteArray& bytes, const QString& fileName);
