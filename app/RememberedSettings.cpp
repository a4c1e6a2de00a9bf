#include "app/RememberedSettings.h"

#include "app/Unit1.h"
#include "export/ExportFormats.h"
#include "export/ExportSize.h"
#include "export/SafeFile.h"
#include "pixels/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>

namespace {

// The whole number the setting holds when it lies in [low, high]; otherwise `fallback`.
int wholeNumber(const QSettings& settings, const QString& key, int low, int high, int fallback)
{
    const QVariant value = settings.value(key);
    if (!value.isValid() || value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return fallback;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok && number >= low && number <= high ? number : fallback;
}

} // namespace

QString settingsOrganisation() { return QStringLiteral("Tabelky"); }
QString settingsApplication() { return QStringLiteral("Tabelky"); }

QSettings::Format settingsFormat()
{
    // A file the safe writer can replace on every system: Linux's native settings are such a
    // file; Windows' native ones are the registry, so there an INI file.
#if defined(_WIN32)
    return QSettings::IniFormat;
#else
    return QSettings::NativeFormat;
#endif
}

namespace {

QSettings userSettings()
{
    return QSettings(settingsFormat(), QSettings::UserScope, settingsOrganisation(), settingsApplication());
}

} // namespace

ExportChoices readExportChoices(QSettings& settings)
{
    ExportChoices choices;
    if (settings.status() != QSettings::NoError)
        return choices;
    settings.beginGroup(QStringLiteral("export"));
    const QVariant folder = settings.value(QStringLiteral("folder"));
    if (folder.typeId() == QMetaType::QString && QDir::isAbsolutePath(folder.toString()))
        choices.folder = folder.toString();
    // Width and height are one choice: when either is unusable, both stay at their defaults.
    const int width = wholeNumber(settings, QStringLiteral("width"), 1, kExportMaxWidth, 0);
    const int height = wholeNumber(settings, QStringLiteral("height"), 1, kExportMaxHeight, 0);
    if (width != 0 && height != 0) {
        choices.width = width;
        choices.height = height;
    }
    const QVariant format = settings.value(QStringLiteral("format"));
    if (format.typeId() == QMetaType::QString) {
        if (const std::optional<ExportFormat> found = exportFormatOfLabel(format.toString().trimmed().toUpper()))
            choices.format = static_cast<int>(*found);
    }
    choices.jpegQuality = wholeNumber(settings, QStringLiteral("jpegQuality"), 1, 100, choices.jpegQuality);
    settings.endGroup();
    return choices;
}

void writeExportChoices(QSettings& settings, const ExportChoices& choices)
{
    settings.beginGroup(QStringLiteral("export"));
    if (!choices.folder.isEmpty())
        settings.setValue(QStringLiteral("folder"), choices.folder);
    settings.setValue(QStringLiteral("width"), choices.width);
    settings.setValue(QStringLiteral("height"), choices.height);
    if (const std::optional<ExportFormat> format = exportFormatOfItem(choices.format))
        settings.setValue(QStringLiteral("format"), QLatin1String(exportFormatInfo(*format).label));
    settings.setValue(QStringLiteral("jpegQuality"), choices.jpegQuality);
    settings.endGroup();
    settings.sync();
}

void TForm1::restoreExportChoices()
{
    QSettings settings = userSettings();
    const ExportChoices choices = readExportChoices(settings);
    document_.settings.width = choices.width;
    document_.settings.height = choices.height;
    document_.quality = choices.jpegQuality;
    document_.format = exportFormatOfItem(choices.format).value_or(ExportFormat::Bmp);
    showExportChoices(document_);
    // A folder that has gone since is forgotten; the dialog then opens where it always did.
    if (!choices.folder.isEmpty() && QFileInfo(choices.folder).isDir()) {
        ExportFolder = choices.folder;
        SaveDialog1FileName = choices.folder;
    }
}

QString saveExportChoices(const QString& path, const ExportChoices& choices)
{
    // QSettings writes through a buffered QSaveFile whose commit can report success for data that
    // did not fit the disk. So the settings are composed in a scratch file of their own, with
    // whatever else the file holds, and put in their place by the program's own safe write.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return QStringLiteral("nelze vytvořit dočasnou složku (%1)").arg(scratch.errorString());
    const QString draftPath = scratch.filePath(QStringLiteral("Tabelky.conf"));
    {
        QSettings current(path, QSettings::IniFormat);
        QSettings draft(draftPath, QSettings::IniFormat);
        for (const QString& key : current.allKeys())
            draft.setValue(key, current.value(key));
        writeExportChoices(draft, choices);
        if (draft.status() != QSettings::NoError)
            return QStringLiteral("nelze je sestavit v dočasné složce");
    }
    QFile draft(draftPath);
    if (!draft.open(QIODevice::ReadOnly))
        return draft.errorString();
    const QByteArray bytes = draft.readAll();
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFileSafely(path, [&](QIODevice& device) {
            if (device.write(bytes) != bytes.size())
                throw ImageWriteError(device.errorString());
        });
    } catch (const ImageWriteError& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

QString TForm1::rememberExportChoices()
{
    ExportChoices choices;
    choices.folder = ExportFolder;
    // The pixels, also while the fields show millimetres.
    choices.width = document_.settings.width;
    choices.height = document_.settings.height;
    // A format text that names none of the formats is kept as no format: the default comes back.
    choices.format = exportFormatOfItem(ComboBox2->itemIndex()) ? static_cast<int>(document_.format) : -1;
    choices.jpegQuality = document_.quality;
    const QString path = userSettings().fileName();
    return saveExportChoices(path, choices);
}
