#include "app/RememberedSettings.h"

#include "app/Unit1.h"
#include "document/ExportFormats.h"
#include "document/SafeFile.h"
#include "export/ExportSize.h"
#include "pictures/RegularFile.h"
#include "pixels/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>

namespace {

// The settings file is older than the field table: its own names of the fields where they differ.
QString settingsKey(const SignField& field)
{
    return field.name() == QLatin1String("quality") ? QStringLiteral("jpegQuality") : field.name();
}

// A choice is kept as its name in capitals ("JPG"), and read back in any letter case.
QString settingsText(const SignField& field, const FieldValue& value)
{
    const QString text = fieldValueText(field, value);
    return field.kind == FieldKind::Choice ? text.toUpper() : text;
}

// The field's value the setting holds, when it holds one: one value (no list) of the field's
// kind within its range.
std::optional<FieldValue> settingValue(const QSettings& settings, const SignField& field)
{
    const QVariant value = settings.value(settingsKey(field));
    if (!value.isValid() || value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return std::nullopt;
    const QString text = value.toString().trimmed();
    return fieldValueOfText(field, field.kind == FieldKind::Choice ? text.toLower() : text);
}

} // namespace

QString settingsOrganisation() { return QStringLiteral("Tabelky"); }
QString settingsApplication() { return QStringLiteral("Tabelky"); }

QString settingsFilePath()
{
#if defined(_WIN32)
    // The user's roaming application data, where an INI file of QSettings' user scope lies (the
    // registry, Windows' own place for settings, could not be replaced as a whole file).
    QString appData = qEnvironmentVariable("APPDATA");
    if (!QDir::isAbsolutePath(appData))
        appData = QDir::homePath() + QStringLiteral("/AppData/Roaming");
    return QDir(appData).filePath(settingsOrganisation() + QLatin1Char('/') + settingsApplication() +
                                  QStringLiteral(".ini"));
#endif
    // Where QSettings keeps the user's file on Linux, found without making one: QSettings reads
    // its files the moment it is made.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QString folder = QDir::homePath() + QStringLiteral("/.config");
    if (config.startsWith(QLatin1Char('/')))
        folder = config;
    else if (!config.isEmpty())
        folder = QDir::homePath() + QLatin1Char('/') + config;
    return QDir(folder).filePath(settingsOrganisation() + QLatin1Char('/') + settingsApplication() +
                                 QStringLiteral(".conf"));
}

QString unreadableSettingsReason(const QString& path)
{
    const FileKind kind = fileKindOf(path);
    if (kind == FileKind::Missing || kind == FileKind::Regular) {
        if (kind == FileKind::Regular && QFileInfo(path).size() > kSettingsFileLimit)
            return QStringLiteral("soubor je větší než %1 bajtů, a takový soubor nastavení nebývá")
                .arg(QLocale(QLocale::Czech, QLocale::CzechRepublic).toString(kSettingsFileLimit));
        return QString();
    }
    return notRegularReason(kind);
}

ExportChoices readExportChoices(QSettings& settings)
{
    ExportChoices choices;
    if (settings.status() != QSettings::NoError)
        return choices;
    settings.beginGroup(QStringLiteral("export"));
    const QVariant folder = settings.value(QStringLiteral("folder"));
    if (folder.typeId() == QMetaType::QString && QDir::isAbsolutePath(folder.toString()))
        choices.folder = folder.toString();
    SignDocument read;
    bool sizeUsable = true;
    for (const SignField& field : signFields()) {
        if (!(field.groups & Remembered))
            continue;
        const std::optional<FieldValue> value = settingValue(settings, field);
        if (value)
            field.set(read, *value);
        else if (field.name() == QLatin1String("width") || field.name() == QLatin1String("height"))
            sizeUsable = false;
    }
    settings.endGroup();
    // Width and height are one choice: when either is unusable, both stay at their defaults.
    if (!sizeUsable) {
        read.settings.width = choices.remembered.settings.width;
        read.settings.height = choices.remembered.settings.height;
    }
    copyFields(choices.remembered, read, Remembered);
    return choices;
}

void writeExportChoices(QSettings& settings, const ExportChoices& choices)
{
    settings.beginGroup(QStringLiteral("export"));
    if (!choices.folder.isEmpty())
        settings.setValue(QStringLiteral("folder"), choices.folder);
    for (const SignField& field : signFields())
        if (field.groups & Remembered)
            settings.setValue(settingsKey(field), settingsText(field, field.get(choices.remembered)));
    settings.endGroup();
    settings.sync();
}

void TForm1::restoreExportChoices()
{
    // Only a regular file of a settings file's size is read; anything else gives the defaults,
    // said once the window is up.
    const QString path = settingsFilePath();
    ExportChoices choices;
    if (const QString why = unreadableSettingsReason(path); !why.isEmpty()) {
        startProblems_ << QStringLiteral("Nastavení programu ze souboru „%1“ nelze načíst: %2. Program začíná "
                                         "s výchozím nastavením.")
                              .arg(QDir::toNativeSeparators(path), why);
    } else {
        QSettings settings(path, QSettings::IniFormat);
        choices = readExportChoices(settings);
    }
    copyFields(document_, choices.remembered, Remembered);
    showExportChoices(document_);
    // The size is kept, the layout is the sign's: a size kept from another layout's sign takes
    // the starting sign's proportion, its width kept, as choosing the layout would.
    relinkExportSize();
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
    if (const QString why = unreadableSettingsReason(path); !why.isEmpty())
        return why;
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
    copyFields(choices.remembered, document_, Remembered);
    return saveExportChoices(settingsFilePath(), choices);
}
