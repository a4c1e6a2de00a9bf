#pragma once
// The sign's fields in one table: for each, its key in sign files, its option in the command-line
// tool (also the batch's column), the kind of value, its range and its Czech description. The sign
// file's reader and writer, the tool's option parser, the batch's columns and the help are made
// from it, and the window takes the ranges from the constants below.
//
// The picture (its name, bytes and operations) has a shape of its own and is read and written
// beside the table; its options in the tool are the buttons' operations, in the order given.

#include "document/Backgrounds.h"
#include "document/SignDocument.h"
#include "document/SignRanges.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

enum class FieldKind {
    Integer, // a whole number within [minimum, maximum]
    Flag,    // true or false
    Colour,  // #RRGGBB, red first
    Text,    // any text up to kMaxSignTextLength characters
    Choice,  // one of choices(), kept as its index
};

// A field's value, whatever its kind: `number` for Integer, Flag (0 or 1), Colour (a Color) and
// Choice (the index), `text` for Text.
struct FieldValue {
    long long number = 0;
    QString text;
};

// What a field is to the window beyond the sign file, the tool and the batch.
enum FieldGroup : unsigned {
    // The export's size, format and quality: the user's choices, which a new sign keeps.
    ExportChoice = 1u << 0,
    // Left as it stands by undo and redo (the export's choices and the way to print).
    OutsideUndo = 1u << 1,
    // Kept between starts in the program's settings (RememberedSettings).
    Remembered = 1u << 2,
};

struct SignField {
    const char* key;    // in the sign file; "export.width" is "width" in the group "export"
    const char* option; // in the tool and the batch's columns, without the dashes; none: nullptr
    FieldKind kind;
    int minimum = 0; // Integer
    int maximum = 0;
    QStringList (*choices)() = nullptr; // Choice: the names, in index order
    const char* description = "";       // Czech, for the help
    FieldValue (*get)(const SignDocument&) = nullptr;
    void (*set)(SignDocument&, const FieldValue&) = nullptr;
    // Missing from a sign file written before the field came: the document keeps its starting value.
    bool optionalInFile = false;
    unsigned groups = 0; // FieldGroup

    // The group in the sign file ("export") and the name within it ("width"); no group: empty.
    QString group() const;
    QString name() const;
};

// Every field, in the order sign files write them.
std::span<const SignField> signFields();
const SignField* signFieldOfKey(const QString& key);
const SignField* signFieldOfOption(const QString& option);

// Sets in `to` every field of `groups` (any of them) to its value in `from`.
void copyFields(SignDocument& to, const SignDocument& from, unsigned groups);
// Whether the two hold the same value in every field of the table that is in none of
// `ignoredGroups`.
bool sameFields(const SignDocument& a, const SignDocument& b, unsigned ignoredGroups = 0);

// "#RRGGBB", and the colour of such a text (none for anything else).
QString colourText(Color colour);
std::optional<Color> colourOfText(const QString& text);

// What a value of the field is called where it is refused: "celé číslo od 10 do 40", …
QString fieldValueDescription(const SignField& field);

// A value as text, the way an option or a column gives it (a flag as 1 or 0), and back. Reading
// checks the kind and range; none when the text is no value of the field.
QString fieldValueText(const SignField& field, const FieldValue& value);
std::optional<FieldValue> fieldValueOfText(const SignField& field, const QString& text);

// A value as the sign file holds it, and back (none when the JSON value is no value of the field).
QJsonValue fieldJson(const SignField& field, const FieldValue& value);
std::optional<FieldValue> fieldValueOfJson(const SignField& field, const QJsonValue& json);
