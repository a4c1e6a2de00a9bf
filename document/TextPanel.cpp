#include "document/TextPanel.h"

QStringList textPanelNames() { return {QStringLiteral("barevne"), QStringLiteral("bile")}; }

QStringList textPanelLabels() { return {QStringLiteral("V barvě tabulky"), QStringLiteral("Bílé, černý text")}; }
