#pragma once
// The export choices remembered between starts (QSettings, organisation and application
// "Tabelky"): the folder of the last export and the fields of the group Remembered (the size, the
// format and the JPEG quality). A value
// that is missing, of the wrong kind or out of range is ignored and its default used, so a broken
// or foreign settings file never stops the program.

#include "document/SignDocument.h"
#include "document/SignFields.h"

#include <QString>

#include <QSettings>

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

// The settings file of the program for the current user: ~/.config/Tabelky/Tabelky.conf on Linux,
// %APPDATA%\Tabelky\Tabelky.ini on Windows (QSettings with this format, the user's scope and these
// names).
QString settingsOrganisation();
QString settingsApplication();
QSettings::Format settingsFormat();

ExportChoices readExportChoices(QSettings& settings);
void writeExportChoices(QSettings& settings, const ExportChoices& choices);

// Writes the choices into the settings file at `path`, keeping its other settings, through the
// program's safe write: the file is whole or as it was. Empty when done, else why not (Czech).
QString saveExportChoices(const QString& path, const ExportChoices& choices);
