#pragma once
// The export choices remembered between starts (QSettings, organisation and application
// "Tabelky"): the folder of the last export, the size, the format and the JPEG quality. A value
// that is missing, of the wrong kind or out of range is ignored and its default used, so a broken
// or foreign settings file never stops the program.

#include "export/ExportFormats.h"
#include "export/ExportSize.h"

#include <QString>

#include <QSettings>

struct ExportChoices {
    QString folder; // empty: none remembered
    int width = kExportStartWidth;
    int height = kExportStartHeight;
    int format = 0; // item of the format list: BMP, JPG, GIF, PNG, PDF, SVG
    int jpegQuality = kQualityStart;
    friend bool operator==(const ExportChoices&, const ExportChoices&) = default;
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
