/*
 * Prints a colour as eight hex digits: pure red gives 0x000000FF.
 */
#include "pixels/Color.h"

#include <iomanip>
#include <ostream>

void PrintTo(Color c, std::ostream* os)
{
    // Flags and fill outlast the print; the width resets itself.
    const std::ios_base::fmtflags flags = os->flags();
    const char fill = os->fill();
    *os << "0x" << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << c.value();
    os->flags(flags);
    os->fill(fill);
}
