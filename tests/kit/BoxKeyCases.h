// The message box's keys as the kit maps them (BoxKeyOf), one table for
// every backend's box: each case presses a few keys, by virtual-key code, in
// a box just come up with its first button focused, and says the answer they
// give. The focus is read by the key that answers last: Return or Space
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
        {"ReturnPressesTheFocusedButton", MB_YESNO, {{VK_RETURN}}, IDYES},
        {"SpacePressesTheFocusedButton", MB_YESNO, {{VK_RIGHT}, {VK_SPACE}}, IDNO},
        {"RightMovesTheFocusOn", MB_YESNO, {{VK_RIGHT}, {VK_RETURN}}, IDNO},
        {"DownMovesTheFocusOn", MB_YESNO, {{VK_DOWN}, {VK_RETURN}}, IDNO},
        {"LeftMovesTheFocusBack", MB_YESNO, {{VK_RIGHT}, {VK_LEFT}, {VK_RETURN}}, IDYES},
        {"UpMovesTheFocusBack", MB_YESNO, {{VK_DOWN}, {VK_UP}, {VK_RETURN}}, IDYES},
        {"TabMovesTheFocusOn", MB_YESNO, {{VK_TAB}, {VK_RETURN}}, IDNO},
        {"TabGoesRoundToTheFirst", MB_YESNO, {{VK_TAB}, {VK_TAB}, {VK_RETURN}}, IDYES},
        {"ShiftTabGoesBackRoundToTheLast", MB_YESNO, {{VK_TAB, true}, {VK_RETURN}}, IDNO},
        {"YAnswersYesWhateverHasTheFocus", MB_YESNO, {{VK_TAB}, {'Y'}}, IDYES},
        {"NAnswersNo", MB_YESNO, {{'N'}}, IDNO},
        {"EscapeAnswersNo", MB_YESNO, {{VK_ESCAPE}}, IDNO},
        {"OtherKeysDoNothing", MB_YESNO, {{'A'}, {VK_CONTROL}, {VK_RETURN}}, IDYES},
        {"EscapeAnswersOk", MB_OK, {{VK_ESCAPE}}, IDOK},
        {"ArrowsStayOnTheOnlyButton", MB_OK, {{VK_RIGHT}, {VK_DOWN}, {VK_SPACE}}, IDOK},
    };
    return Cases;
}
