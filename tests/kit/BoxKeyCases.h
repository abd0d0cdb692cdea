// The message box's keys as the kit maps them (BoxKeyOf), one table for
// every backend's box and for the page, kept in BoxKeyCases.json (which the
// build writes out as BoxKeyCaseTable.h: BoxKeyCases.cmake). Each case
// presses a few keys, by virtual-key code, in a box just come up with its
// first button focused, and says the answer they give. The focus is read by the key that answers last: Return or Space
// presses the focused button. Run on the kit alone (MessageBox_test.cpp), on
// the SDL box (SdlLoop_test.cpp) and on Windows' own box (Win32Loop_test.cpp).
#pragma once

#include <ostream>
#include <vector>

#include "platform/System.h"

struct TBoxKeyPress {
    WORD Key;
    bool Shift = false;
};

struct TBoxKeyCase {
    const char* Name;
    int Flags;  // MB_YESNO or MB_OK
    std::vector<TBoxKeyPress> Keys;
    int Answer;
};

inline void PrintTo(const TBoxKeyCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

inline const std::vector<TBoxKeyCase>& BoxKeyCases()
{
    static const std::vector<TBoxKeyCase> Cases = {
#include "BoxKeyCaseTable.h"
    };
    return Cases;
}
