#pragma once
// Which registered safety-sign meaning of ČSN EN ISO 7010 each of our pictograms conveys, where
// one does: its code and its Czech name. The drawings are our own; the catalogue records only the
// meaning they carry, so that a sign can be found and checked by the code.

#include <string_view>

// "M003 Používejte ochranu sluchu" for "ochrana-sluchu"; empty for a pictogram with no such meaning.
std::string_view pictogramMeaning(std::string_view name);
