#include "tools/export/Batch.h"

#include "export/PageDrawing.h"

#include "pictures/RegularFile.h"
#include "pixels/OrderedJobs.h"
#include "pixels/ParallelRows.h"
#include "tools/export/Csv.h"
#include "tools/export/Options.h"
#include "tools/export/Pictures.h"
#include "tools/export/SignJob.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// "z 1 tabulky", "z 2 tabulek", "z 5 tabulek": after "z" Czech takes the genitive, singular for one.
QString ofSigns(int total) { return total == 1 ? QStringLiteral("tabulky") : QStringLiteral("tabulek"); }
QString ofRows(int total) { return total == 1 ? QStringLiteral("řádku") : QStringLiteral("řádků"); }

const QString kOutputColumn = QStringLiteral("output");
// A batch of many thousand signs is a few megabytes; anything far larger is no batch.
constexpr long long kMaxBatchBytes = 64LL * 1024 * 1024;

// The sheets of one batch: far more than any print job, and the count of signs stays well within
// the page plan's numbers.
constexpr long long kMaxSheetSigns = 1000000;

QString shown(const QString& path) { return quotedValue(QDir::toNativeSeparators(path)); }

// The file a path names, the same for every way to it: a folder reached through a link, "..", a
// second hard link. An existing file is known by its device and inode; one yet to be written by
// the real path of the nearest folder that exists, with the rest of the path after it.
QString fileIdentity(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return QStringLiteral("inode:%1:%2").arg(info.st_dev).arg(info.st_ino);
#endif
    QFileInfo existing(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!existing.exists() && !existing.isRoot()) {
        rest = QLatin1Char('/') + existing.fileName() + rest;
        existing = QFileInfo(existing.absolutePath());
    }
    const QString real = existing.canonicalFilePath();
    return (real.isEmpty() ? existing.absoluteFilePath() : real) + rest;
}

QStringList readHeader(const CsvRecord& header, const QString& csvPath, bool needsOutput)
{
    if (!header.error.isEmpty())
        throw UsageError(QStringLiteral("Záhlaví dávky „%1“ (řádek %2) je chybné: %3.")
                             .arg(shown(csvPath))
                             .arg(header.line)
                             .arg(quotedValue(header.error)));
    QStringList columns;
    for (const QString& field : header.fields) {
        const QString name = field.trimmed().toLower();
        if (name != kOutputColumn && !isJobOption(name))
            throw UsageError(QStringLiteral("Dávka „%1“ má neznámý sloupec „%2“. Sloupce se jmenují podle voleb "
                                            "bez pomlček: %3.")
                                 .arg(shown(csvPath), quotedValue(field),
                                      (QStringList{kOutputColumn} + signOptionNames()).join(QStringLiteral(", "))));
        if (columns.contains(name))
            throw UsageError(
                QStringLiteral("Dávka „%1“ má sloupec „%2“ dvakrát.").arg(shown(csvPath), quotedValue(name)));
        columns << name;
    }
    if (needsOutput && !columns.contains(kOutputColumn))
        throw UsageError(
            QStringLiteral("Dávka „%1“ nemá sloupec „output“ s názvem výstupního souboru.").arg(shown(csvPath)));
    return columns;
}

// The file the row writes, checked against the output folder when there is one.
QString resolveOutput(const ExportJob& job, const QString& csvDir, const QString& outputDir)
{
    const QString given = job.output;
    // filePath() leaves an absolute path as it is, so only relative outputs are placed beside the
    // CSV file.
    if (outputDir.isEmpty())
        return QDir::cleanPath(exportFileName(QDir(csvDir).filePath(given), jobFormat(job)));
    // Refused before the paths are joined: "/out/" and "/etc/a.png" would clean to
    // "/out/etc/a.png", which passes the check below but is not the place the row named.
    if (QDir::isAbsolutePath(given))
        throw UsageError(QStringLiteral("Výstup „%1“ je absolutní cesta; s volbou --output-dir musí výstupy "
                                        "ležet ve výstupní složce.")
                             .arg(shown(given)));
    const QString folder = QDir::cleanPath(QDir(outputDir).absolutePath());
    // The closing slash makes the prefix test stop at a folder boundary: without it "/outer/a.png"
    // would count as inside "/out". A root folder already ends in one.
    const QString inside = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // The extension is added before the check: "a/.." with ".png" is a file inside, not the
    // folder's own name with ".png" beside it.
    const QString path = QDir::cleanPath(exportFileName(inside + given, jobFormat(job)));
    if (!path.startsWith(inside))
        throw UsageError(
            QStringLiteral("Výstup „%1“ vede mimo výstupní složku „%2“.").arg(shown(given), shown(folder)));
    return path;
}

// The signs the rows start from, each file read once for the whole batch.
using SignCache = QHash<QString, std::shared_ptr<const SignDocument>>;

// The key is the absolute path, so two spellings relative to the same folder can share an entry.
// When readSignFile throws, nothing is inserted: each row naming that file tries it again and gets
// an error of its own.
std::shared_ptr<const SignDocument> cachedSign(SignCache& cache, const QString& path)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    auto sign = std::make_shared<const SignDocument>(readSignFile(path));
    cache.insert(key, sign);
    return sign;
}

BatchRow readRow(const CsvRecord& record, const QStringList& columns, const QString& csvDir, const QString& outputDir,
                 SignCache& signs, std::optional<ExportFormat> sheetFormat)
{
    BatchRow row;
    row.line = record.line;
    try {
        if (!record.error.isEmpty())
            throw UsageError(record.error[0].toUpper() + record.error.mid(1) + QLatin1Char('.'));
        if (record.fields.size() != columns.size())
            throw UsageError(
                QStringLiteral("Řádek má %1 polí, záhlaví jich má %2.").arg(record.fields.size()).arg(columns.size()));
        ExportJob& job = row.job;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QString& name = columns[c];
            const QString& raw = record.fields[c];
            if (name == QLatin1String("text")) {
                // An empty cell keeps the text of a sign the row starts from; any other is taken
                // as --text takes it, within the same length.
                if (raw.isEmpty())
                    job.options.text.clear();
                else
                    applyOption(job, name, raw, QStringLiteral("sloupce „text“"));
                continue;
            }
            const QString value = raw.trimmed();
            if (value.isEmpty())
                continue; // an empty cell leaves the option at its default
            if (name == kOutputColumn) {
                job.output = value;
            } else if (name == QLatin1String("picture")) {
                job.picture = pictureNamed(QDir(csvDir).filePath(value), value);
                job.given << name;
            } else if (name == QLatin1String("sign")) {
                job.sign = cachedSign(signs, QDir(csvDir).filePath(value));
            } else
                applyOption(job, name, value, QStringLiteral("sloupce „%1“").arg(quotedValue(name)));
        }
        if (sheetFormat) {
            // A sign of the sheet: drawn in its format, written with the others.
            job.options.format = *sheetFormat;
            job.given << QStringLiteral("format");
            validateJob(job);
            return row;
        }
        if (job.output.isEmpty())
            throw UsageError(QStringLiteral("Chybí název výstupního souboru (sloupec „output“)."));
        validateJob(job);
        const QString path = resolveOutput(job, csvDir, outputDir);
        requireFileOutput(job.output, path);
        job.options.format = jobFormat(job);
        job.given << QStringLiteral("format");
        job.output = path;
    } catch (const TabelkyError& e) {
        // Bad values, and a sign file that cannot be read, fail their row only.
        row.error = QString::fromUtf8(e.what());
    }
    return row;
}

// Why a row failed, or empty when its file was made. Rows made at once each write on one core.
QString runRow(const BatchRow& row, int writerThreads)
{
    if (!row.error.isEmpty())
        return row.error;
    try {
        runJob(row.job, writerThreads);
    } catch (const std::exception& e) {
        return messageOf(e);
    }
    return QString();
}

// The rows made on a few threads, each taking the next row not yet taken; the results are
// read in the rows' order, each as soon as its row is done. One thread makes them all in turn
// on the caller's thread, as they are read.
class RowRunner {
public:
    // Zero or fewer threads means pixelThreads(), and there are never more threads than rows: 3
    // rows with 8 threads start 3 workers. A count of 1 starts none. The workers begin in the
    // constructor's body, when the members they use are all built. The rows are held by reference
    // and must outlive the runner.
    RowRunner(const std::vector<BatchRow>& rows, int threads) : rows_(rows), results_(rows.size())
    {
        if (threads <= 0)
            threads = pixelThreads();
        threads = std::min<int>(threads, static_cast<int>(rows.size()));
        for (int i = 0; threads > 1 && i < threads; ++i) {
            std::unique_ptr<WorkerThread> worker = WorkerThread::start([this] { work(); });
            if (!worker)
                break; // fewer threads; with none, the rows are made as they are read
            workers_.push_back(std::move(worker));
        }
    }

    // Joining here, before the members are destroyed, keeps the mutex and results alive for
    // workers still running. It also covers a caller that leaves early through an exception.
    ~RowRunner()
    {
        // Workers that ask for a row now get an index past the end and stop. Rows already taken
        // are still finished.
        next_ = rows_.size(); // nothing further starts
        for (const std::unique_ptr<WorkerThread>& worker : workers_)
            worker->join();
    }

    QString resultOf(std::size_t index)
    {
        if (workers_.empty())
            return runRow(rows_[index], 0);
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return results_[index].has_value(); });
        return *results_[index];
    }

private:
    void work()
    {
        for (std::size_t i = next_++; i < rows_.size(); i = next_++) {
            QString error = runRow(rows_[i], 1);
            {
                std::lock_guard lock(mutex_);
                results_[i] = std::move(error);
            }
            finished_.notify_all();
        }
    }

    const std::vector<BatchRow>& rows_;
    // No value means the row is not done yet; an empty string means its file was made. The vector
    // has its full size from the start, so results can be stored in any order.
    std::vector<std::optional<QString>> results_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::unique_ptr<WorkerThread>> workers_;
};

// Why each row cannot be a sign of the sheet, or empty. A row's sign fails only by its picture,
// so each picture (its file, or the bytes a sign file holds) is made once, on the cores, for all
// the rows that show it.
std::vector<QString> sheetRowErrors(const std::vector<BatchRow>& rows, PageSizeMm page)
{
    std::vector<QString> errors(rows.size());
    QHash<QPair<QString, QByteArray>, std::size_t> firstWith; // a picture, the first row with it
    std::vector<std::size_t> tried;
    std::vector<std::size_t> triedFor(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].error.isEmpty()) {
            errors[i] = rows[i].error;
            continue;
        }
        const SignExportSettings settings = jobExportSettings(rows[i].job);
        const auto key = qMakePair(settings.picturePath, settings.pictureData);
        if (const auto it = firstWith.constFind(key); it != firstWith.constEnd()) {
            triedFor[i] = *it;
            continue;
        }
        firstWith.insert(key, tried.size());
        triedFor[i] = tried.size();
        tried.push_back(i);
    }
    std::vector<QString> verdicts(tried.size());
    {
        OrderedJobs jobs(pixelThreads() > 1 ? pixelThreads() : 0, 2 * pixelThreads());
        for (std::size_t t = 0; t < tried.size(); ++t)
            jobs.add(
                [&, t] {
                    try {
                        prepareVectorSign(resolvedJob(rows[tried[t]].job), page);
                    } catch (const std::exception& e) {
                        verdicts[t] = messageOf(e);
                    }
                },
                [] {});
        jobs.finishAll();
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].error.isEmpty())
            errors[i] = verdicts[triedFor[i]];
    return errors;
}

// The sheet's signs, made on the cores a few rows ahead of the page being drawn and let go once
// it is past them: a sheet of any number of rows holds only a few of them.
class SheetSigns {
public:
    SheetSigns(const std::vector<BatchRow>& rows, std::vector<std::size_t> good, PageSizeMm page, bool outlines)
        : rows_(rows), good_(std::move(good)), page_(page), outlines_(outlines),
          ahead_(2 * static_cast<std::size_t>(pixelThreads())),
          jobs_(pixelThreads() > 1 ? pixelThreads() : 0, static_cast<int>(ahead_))
    {
    }

    // The sign of the sheet's n-th good row; n never goes back.
    const VectorSign& sign(std::size_t n)
    {
        for (;;) {
            while (!ready_.empty() && ready_.front()->n < n)
                ready_.pop_front();
            if (!ready_.empty() && ready_.front()->n == n) {
                const Made& made = *ready_.front();
                if (!made.sign)
                    throw ImageWriteError(
                        QStringLiteral("řádek %1: %2").arg(rows_[good_[n]].line).arg(made.error).toStdString());
                return *made.sign;
            }
            while (added_ < good_.size() && added_ < n + ahead_)
                add(added_++);
            if (!jobs_.finishOne() && (ready_.empty() || ready_.back()->n < n))
                throw std::logic_error("SheetSigns: a sign asked for twice or past the last");
        }
    }

private:
    struct Made {
        std::size_t n = 0;
        std::unique_ptr<VectorSign> sign;
        QString error; // why it could not be made after all (its picture changed meanwhile)
    };

    void add(std::size_t n)
    {
        auto made = std::make_shared<Made>();
        made->n = n;
        jobs_.add(
            [this, made] {
                try {
                    made->sign =
                        std::make_unique<VectorSign>(prepareVectorSign(resolvedJob(rows_[good_[made->n]].job), page_));
                    made->sign->textAsOutlines = outlines_;
                } catch (const std::exception& e) {
                    made->sign.reset();
                    made->error = messageOf(e);
                }
            },
            [this, made] { ready_.push_back(made); });
    }

    const std::vector<BatchRow>& rows_;
    const std::vector<std::size_t> good_;
    const PageSizeMm page_;
    const bool outlines_;
    const std::size_t ahead_;
    std::size_t added_ = 0;
    std::deque<std::shared_ptr<Made>> ready_; // made, in order
    OrderedJobs jobs_;                        // last: its helpers go before what they use
};

} // namespace

Batch loadBatch(const QString& csvPath, const QString& outputDir, std::optional<ExportFormat> sheetFormat)
{
    if (!QFileInfo::exists(csvPath))
        throw UsageError(QStringLiteral("Soubor dávky „%1“ neexistuje.").arg(shown(csvPath)));
    QByteArray bytes;
    try {
        bytes = readRegularFile(csvPath, kMaxBatchBytes);
    } catch (const RegularFileError& e) {
        switch (e.kind()) {
        case RegularFileError::NotRegular:
            throw UsageError(QStringLiteral("Soubor dávky „%1“ není obyčejný soubor, ale složka, roura nebo zařízení.")
                                 .arg(shown(csvPath)));
        case RegularFileError::TooLarge:
            throw UsageError(QStringLiteral("Soubor dávky „%1“ je větší než %2 MB.")
                                 .arg(shown(csvPath))
                                 .arg(kMaxBatchBytes / (1024 * 1024)));
        case RegularFileError::CannotRead:
            throw UsageError(QStringLiteral("Soubor dávky „%1“ nelze přečíst: %2.").arg(shown(csvPath), e.reason()));
        case RegularFileError::CannotOpen:
            break;
        }
        throw UsageError(QStringLiteral("Soubor dávky „%1“ nelze otevřít: %2.").arg(shown(csvPath), e.reason()));
    }
    const QString text = decodeCsvText(bytes, csvPath);

    const std::vector<CsvRecord> records = parseCsv(text);
    if (records.empty())
        throw UsageError(
            QStringLiteral("Soubor dávky „%1“ je prázdný: chybí záhlaví se jmény sloupců.").arg(shown(csvPath)));
    const QStringList columns = readHeader(records.front(), csvPath, !sheetFormat);

    Batch batch;
    batch.csvPath = csvPath;
    batch.outputDir = outputDir;
    const QString csvDir = QFileInfo(csvPath).absolutePath();
    // Two rows writing one file would leave only the later sign.
    QHash<QString, int> firstLineOf;
    SignCache signs;
    for (size_t r = 1; r < records.size(); ++r) {
        BatchRow row = readRow(records[r], columns, csvDir, outputDir, signs, sheetFormat);
        if (row.error.isEmpty() && !sheetFormat) {
            const QString key = fileIdentity(row.job.output);
            if (const auto it = firstLineOf.constFind(key); it != firstLineOf.constEnd())
                row.error = QStringLiteral("Výstup „%1“ už zapisuje řádek %2.").arg(shown(row.job.output)).arg(*it);
            else
                firstLineOf.insert(key, row.line);
        }
        batch.rows.push_back(std::move(row));
    }
    return batch;
}

ExitCode runBatch(const Batch& batch, const MessageSink& message, const BatchSettings& settings)
{
    if (!batch.outputDir.isEmpty() && !QDir().mkpath(batch.outputDir)) {
        message(QStringLiteral("Výstupní složku „%1“ nelze vytvořit.").arg(shown(batch.outputDir)));
        return ExitOutput;
    }
    const int total = static_cast<int>(batch.rows.size());
    if (total == 0) {
        message(
            QStringLiteral("Dávka „%1“ nemá žádný řádek s tabulkou; nic nebylo vytvořeno.").arg(shown(batch.csvPath)));
        return ExitOk;
    }

    const bool reportProgress = total > settings.progressMinRows;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    QStringList failedLines;
    int done = 0;
    RowRunner runner(batch.rows, settings.threads);
    for (const BatchRow& row : batch.rows) {
        const QString error = runner.resultOf(done);
        if (!error.isEmpty()) {
            message(QStringLiteral("řádek %1: %2").arg(row.line).arg(error));
            failedLines << QString::number(row.line);
        }
        ++done;
        if (reportProgress && done < total && sinceProgress.elapsed() >= settings.progressIntervalMs) {
            message(QStringLiteral("Zpracováno %1 z %2 %3…").arg(done).arg(total).arg(ofRows(total)));
            sinceProgress.restart();
        }
    }

    const int made = total - static_cast<int>(failedLines.size());
    if (failedLines.isEmpty()) {
        message(QStringLiteral("Hotovo: vytvořeno %1 z %2 %3.").arg(made).arg(total).arg(ofSigns(total)));
        return ExitOk;
    }
    message(QStringLiteral("Hotovo: vytvořeno %1 z %2 %3; %4 %5.")
                .arg(made)
                .arg(total)
                .arg(ofSigns(total),
                     failedLines.size() == 1 ? QStringLiteral("chyba na řádku") : QStringLiteral("chyby na řádcích"),
                     failedLines.join(QStringLiteral(", "))));
    return ExitBatchRows;
}

ExitCode runBatchSheet(const Batch& batch, const ExportJob& sheet, const MessageSink& message)
{
    const PageSizeMm page = jobPageSize(sheet);
    const PrintSetup print = jobPrintSetup(sheet);
    // Rows times copies in 64 bits: in an int, two million rows of a thousand copies came round to one sign.
    const int copies = std::max(1, print.copies);
    const long long count = static_cast<long long>(batch.rows.size()) * copies;
    if (count > kMaxSheetSigns) {
        const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
        message(QStringLiteral("Arch by měl %1 tabulek (%2 %3 × %4 %5); do jednoho souboru lze dát nejvýše %6 "
                               "tabulek. Rozdělte dávku nebo zadejte menší --sheet.")
                    .arg(czech.toString(count), czech.toString(static_cast<qulonglong>(batch.rows.size())),
                         batch.rows.size() == 1  ? QStringLiteral("řádek")
                         : batch.rows.size() < 5 ? QStringLiteral("řádky")
                                                 : QStringLiteral("řádků"),
                         czech.toString(copies), copies < 5 ? QStringLiteral("kopie") : QStringLiteral("kopií"),
                         czech.toString(kMaxSheetSigns)));
        return ExitUsage;
    }
    const bool outlines = exportFormatInfo(jobFormat(sheet)).outlinesText && print.svgOutlines;
    // Which rows can be made is known before the first page, for the pages to be planned; each
    // picture is tried once for all rows that show it.
    std::vector<QString> errors = sheetRowErrors(batch.rows, page);
    std::vector<std::size_t> good; // the rows on the sheet
    bool failed = false;
    for (std::size_t i = 0; i < batch.rows.size(); ++i) {
        if (errors[i].isEmpty()) {
            good.push_back(i);
            continue;
        }
        message(QStringLiteral("řádek %1: %2").arg(batch.rows[i].line).arg(errors[i]));
        failed = true;
    }
    if (good.empty()) {
        message(QStringLiteral("Žádnou tabulku dávky nelze vytvořit; arch se nezapíše."));
        return ExitBatchRows;
    }
    const PagePlan plan = planPages(print, page, static_cast<int>(good.size()) * copies);
    SheetSigns signs(batch.rows, good, page, outlines);
    writeVectorPages(
        plan, [&](int index) -> const VectorSign& { return signs.sign(static_cast<std::size_t>(index / copies)); },
        jobFormat(sheet), jobOutputPath(sheet), QFileInfo(batch.csvPath).completeBaseName());
    return failed ? ExitBatchRows : ExitOk;
}
