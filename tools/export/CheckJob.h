#pragma once
// --check: the job's sign checked against the rules of the standard, as it would be written.

#include "export/StandardCheck.h"
#include "tools/export/Batch.h"
#include "tools/export/ExportJob.h"

// The job's sign as the check takes it: its settings, format, page and the pictogram's family
// from the catalogue beside the picture or in the picture folder.
CheckedSign checkedSignOf(const ExportJob& job);

// Checks the sign and writes the report; ExitCheck when it breaks a rule, else ExitOk. Throws
// PictureReadError when the picture cannot be read.
ExitCode runCheck(const ExportJob& job, const MessageSink& out);

// Checks every row of the batch, reports each by its line, and a summary; nothing is written.
// ExitCheck when a row breaks a rule, ExitBatchRows when a row cannot be made, else ExitOk.
ExitCode runBatchCheck(const Batch& batch, const MessageSink& out, const MessageSink& err);
