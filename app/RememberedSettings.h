#pragma once
// The export choices remembered between starts (QSettings, organisation and application
// "Tabelky"): the folder of the last export and the fields of the group Remembered (the size, the
// format and the JPEG quality). A value
// that is missing, of the wrong kind or out of range is ignored and its default used, so a broken
// or foreign settings file never stops the program.

#include "document/SignDocument.h"
#include "document/SignFields.h"

#include <QString>

class QSettings;

struct ExportChoices {
    QString folder;          // empty: none remembered
    SignDocument remembered; // the fields of the group Remembered; the others are not kept
    // The same folder, and the same in the fields of the group Remembered.
    friend bool operator==(const ExportChoices& a, const ExportChoices& b)
    {
        SignDocument x, y;
        copyFields(x, a.remembered, Remembered);
        copyFields(y, b.remembered, Remembered);
        return a.folder == b.folder && x == y;
    }
};

// The settings file of the program for the current user.
QString settingsOrganisation();
QString settingsApplication();
// Its path (XDG_CONFIG_HOME, else ~/.config, then "Tabelky/Tabelky.conf"; on Windows %APPDATA%,
// then "Tabelky\Tabelky.ini"), found without reading it.
QString settingsFilePath();
// A settings file larger than this is no settings file of the program's.
constexpr long long kSettingsFileLimit = 1024 * 1024;
// Why the settings file at `path` is not read (Czech): it is a folder, a pipe, a device, a broken
// link or too large. Empty when it is a regular file of a settings file's size, or missing.
QString unreadableSettingsReason(const QString& path);

ExportChoices readExportChoices(QSettings& settings);
void writeExportChoices(QSettings& settings, const ExportChoices& choices);

// Writes the choices into the settings file at `path`, keeping its other settings, through the
// program's safe write: the file is whole or as it was. Empty when done, else why not (Czech).
QString saveExportChoices(const QString& path, const ExportChoices& choices);
