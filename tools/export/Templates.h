#pragma once
// The ready-made signs for the tool: --template NAME starts from one as --sign does from a file,
// --list-templates lists them. They are the gallery's: the shipped ones beside the program (or
// installed with it), then the user's own.

#include "document/SignDocument.h"
#include "tools/export/Batch.h"

#include <QString>

// The ready-made sign of that name. Throws UsageError when there is none.
SignDocument templateSign(const QString& name);

// One line per sign, "name<tab>title (family)"; files that could not be read are reported to `err`.
QString templateListText(const MessageSink& err);
