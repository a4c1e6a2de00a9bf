#pragma once
// Every option of tabelky-export in one table: its name, its value's placeholder, the part of the
// help it belongs to and its Czech description. The parser knows the options from it, the batch
// its columns, and the help is written from it; the options that set a field of the sign take the
// field's range and starting value from the sign's field table (document/SignFields.h).

#include <QString>
#include <QStringList>
#include <span>

struct SignField;

struct ToolOption {
    enum Use {
        Sign,    // sets the sign: an option of a single sign and a column of the batch
        Command, // runs the program another way (--batch, --output-dir, --help, --version)
        Operand, // not an option: the name of what follows the options (OUTPUT)
    };
    const char* name;  // without the dashes
    const char* value; // the value's placeholder in the help; a flag has none (nullptr)
    const char* part;  // the help's part it is listed in
    // The description in the help; "{min}", "{max}" and "{start}" stand for the field's range and
    // starting value, and every "\n" starts a line of its own below the first.
    const char* help;
    Use use = Sign;
    const char* also = nullptr; // a second option listed on the same line ("mirror-y" beside "mirror-x")
};

std::span<const ToolOption> toolOptions();
const ToolOption* toolOption(const QString& name);

// The sign's field an option sets; none for the picture's operations and the rest.
const SignField* fieldOfOption(const ToolOption& option);

// The help's lines of the options, grouped in their parts, as --help lists them.
QString optionsHelp();

// The options of a sign, which are the batch's columns too (with "output").
QStringList signOptionNames();
