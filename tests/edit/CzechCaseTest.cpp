/*
 * Runs a table of texts through the whole-text conversions and the single-character ones and holds
 * both to the same expected rows. Each row is decoded from UTF-8 to QString first, so the
 * character functions get UTF-16 units, not bytes. Conversion goes letter by letter and keeps the
 * length, which lets one index address the text and both results.
 */
#include "edit/CzechCase.h"

#include <gtest/gtest.h>

namespace {

struct CaseRow {
    const char* text;
    const char* upper;
    const char* lower;
};

// Letters outside the Czech table, digits, punctuation and line breaks never change.
const CaseRow kRows[]{
    {"Pozor, žluté světlo!", "POZOR, ŽLUTÉ SVĚTLO!", "pozor, žluté světlo!"},
    {"Übergröße", "ÜBERGRößE", "Übergröße"},
    {"Příliš žluťoučký kůň úpěl ďábelské ódy", "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY",
     "příliš žluťoučký kůň úpěl ďábelské ódy"},
    {"abcdefghijklmnopqrstuvwxyz šťžáčéěíďňóřůúý", "ABCDEFGHIJKLMNOPQRSTUVWXYZ ŠŤŽÁČÉĚÍĎŇÓŘŮÚÝ",
     "abcdefghijklmnopqrstuvwxyz šťžáčéěíďňóřůúý"},
    {"ÄäÖöÜüÔôĽľĹĺŔŕŚśŹźß", "ÄäÖöÜüÔôĽľĹĺŔŕŚśŹźß", "ÄäÖöÜüÔôĽľĹĺŔŕŚśŹźß"},
    {"Řádek 1\nDRUHÝ, 2. řádek\r\n\n0-9 @[`{", "ŘÁDEK 1\nDRUHÝ, 2. ŘÁDEK\r\n\n0-9 @[`{",
     "řádek 1\ndruhý, 2. řádek\r\n\n0-9 @[`{"},
    {"", "", ""},
};

} // namespace

TEST(CzechCase, ConvertsTheTableLettersOnly)
{
    for (const CaseRow& row : kRows) {
        const QString text = QString::fromUtf8(row.text);
        const QString upper = QString::fromUtf8(row.upper);
        const QString lower = QString::fromUtf8(row.lower);
        SCOPED_TRACE(row.text);

        EXPECT_EQ(czechUpperText(text), upper);
        EXPECT_EQ(czechLowerText(text), lower);
        // Back and forth: the small letters come back from the capitals.
        EXPECT_EQ(czechLowerText(upper), lower);
        EXPECT_EQ(czechUpperText(lower), upper);

        // The loop reads the expected rows at the text's indexes, so a row that grew, as turning ß
        // into SS would make it, has to stop here.
        ASSERT_EQ(upper.size(), text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            EXPECT_EQ(CzechUpperCase(text[i]), upper[i]) << "at " << i;
            EXPECT_EQ(CzechLowerCase(text[i]), lower[i]) << "at " << i;
        }
    }
}
