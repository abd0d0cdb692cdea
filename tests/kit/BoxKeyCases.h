// The message box's keys as the kit maps them (BoxKeyOf), one table for
// every backend's box and for the page, kept in BoxKeyCases.json (which the
// build writes out as BoxKeyCaseTable.h: BoxKeyCases.cmake). Each case
// presses a few keys, by virtual-key code (or a letter typed that has none),
// in a box just come up with its first button focused, in the player's
// language where it names one, and says the answer they give. The focus is
// read by the key that answers last: Return or Space presses the focused
// button. Run on the kit alone (MessageBox_test.cpp), on the SDL box
// (SdlLoop_test.cpp) and, in the system's language, on Windows' own box
// (Win32Loop_test.cpp).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/System.h"
#include "platform/kit/BoxState.h"

struct TBoxKeyPress {
    WORD Key;  // 0 for a letter typed that has no virtual key
    bool Shift = false;
    char32_t Letter = 0;  // that letter
};

struct TBoxKeyCase {
    const char* Name;
    int Flags;  // MB_YESNO or MB_OK
    std::vector<TBoxKeyPress> Keys;
    int Answer;
    // The player's language (as LANGUAGE names it), null for the system's
    // own; and the captions its catalog gives the buttons.
    const char* Language;
    TBoxWords Words;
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

// The cases of one language, for a box of the system's, which is in the
// system's language: Language null for those that name none (English).
inline std::vector<TBoxKeyCase> BoxKeyCasesIn(const char* Language)
{
    std::vector<TBoxKeyCase> Cases;
    for (const TBoxKeyCase& Case : BoxKeyCases())
        if (Case.Language == Language || (Case.Language != nullptr && Language != nullptr &&
                                          std::string(Case.Language) == Language))
            Cases.push_back(Case);
    return Cases;
}
