#pragma once
// Qt's own texts (the file, colour and message dialogs' buttons and labels) in Czech, like the
// rest of the window.

class QCoreApplication;
class QTranslator;

// Loads Qt's Czech translation from the system's Qt translations and installs it in `app`,
// which owns it. Returns nullptr when the system has none (the dialogs then stay in English).
QTranslator* installCzechTranslation(QCoreApplication& app);
