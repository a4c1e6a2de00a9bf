#include "tools/export/SignJob.h"

#include "export/SignWarnings.h"

#include "export/ExportFile.h"
#include "export/PageComposition.h"

#include <new>

QString runJob(const ExportJob& job, int writerThreads)
{
    const QString path = jobOutputPath(job);
    const ExportFormat format = jobFormat(job);
    validateJob(job);
    ExportFileOptions options;
    if (isVectorFormat(format)) {
        options.page = jobPageSize(job);
        options.print = jobPrintSetup(job);
    } else {
        options.write.dpi = jobDpi(job);
        options.write.jpegQuality = jobQuality(job);
        options.write.signBackColor = jobBackground(job);
        options.write.threads = writerThreads;
    }
    options.preview = job.preview;
    exportSignToFile(resolvedJob(job), format, path, options);
    return path;
}

QStringList jobWarnings(const ExportJob& job)
{
    const SignExportSettings settings = jobExportSettings(job);
    QStringList warnings;
    // Only the portrait sign has its band below a square as wide as the sign.
    if (!job.preview && !isVectorFormat(jobFormat(job)) && settings.layout == SignLayoutKind::Portrait)
        warnings << bandCutWarning(settings.width, settings.height);
    warnings << missingCharactersWarning(settings.lines.join(QLatin1Char('\n')));
    warnings.removeAll(QString());
    return warnings;
}

ExitCode exitCodeOf(const std::exception& error)
{
    // A sign that does not fit its paper is a choice of options to change, as the help says.
    if (dynamic_cast<const UsageError*>(&error) || dynamic_cast<const PageFitError*>(&error))
        return ExitUsage;
    if (dynamic_cast<const PictureReadError*>(&error) || dynamic_cast<const SignFileError*>(&error))
        return ExitPicture;
    return ExitOutput;
}

QString messageOf(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Na tuto operaci nestačí paměť.");
    return QString::fromUtf8(error.what());
}
