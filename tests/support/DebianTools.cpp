#include "support/DebianTools.h"

#if defined(_WIN32)
#include <windows.h>

bool runningUnderWine()
{
    // Wine's own system library has a call that Windows' lacks.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
#else
bool runningUnderWine() { return false; }
#endif
