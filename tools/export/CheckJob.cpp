#include "tools/export/CheckJob.h"

#include "pictures/PictogramCatalogue.h"
#include "pictures/PictureFolders.h"
#include "tools/export/SignJob.h"

#include <QCoreApplication>

CheckedSign checkedSignOf(const ExportJob& job)
{
    CheckedSign sign;
    ResolvedSign resolved = resolvedJob(job);
    sign.settings = std::move(resolved.settings);
    sign.pictures = std::move(resolved.pictures);
    sign.format = jobFormat(job);
    sign.print = jobPrintSetup(job);
    sign.page = jobPageSize(job);
    const QString folder = existingPictureFolder(QCoreApplication::applicationDirPath(), userDataHome());
    sign.pictogramFamily = pictogramFamilyOf(sign.settings.picturePath, folder);
    return sign;
}

ExitCode runCheck(const ExportJob& job, const MessageSink& out)
{
    const CheckReport report = checkSign(checkedSignOf(job));
    out(report.text(true));
    return report.breaksRule() ? ExitCheck : ExitOk;
}

ExitCode runBatchCheck(const Batch& batch, const MessageSink& out, const MessageSink& err)
{
    int broken = 0, failed = 0, sound = 0;
    for (const BatchRow& row : batch.rows) {
        QString error = row.error;
        if (error.isEmpty()) {
            try {
                const CheckReport report = checkSign(checkedSignOf(row.job));
                out(QStringLiteral("řádek %1 (%2): %3").arg(row.line).arg(row.job.output, report.text(true)));
                (report.breaksRule() ? broken : sound) += 1;
                continue;
            } catch (const std::exception& e) {
                error = messageOf(e);
            }
        }
        err(QStringLiteral("řádek %1: %2").arg(row.line).arg(error));
        ++failed;
    }
    out(QStringLiteral("Zkontrolováno: %1 v pořádku, %2 porušuje pravidla normy, %3 nelze vytvořit.")
            .arg(sound)
            .arg(broken)
            .arg(failed));
    if (broken > 0)
        return ExitCheck;
    return failed > 0 ? ExitBatchRows : ExitOk;
}
