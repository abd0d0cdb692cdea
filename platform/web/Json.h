// A JSON object of the game's facts for the page, written as it is added to:
// names, whole numbers, colours and objects inside it. Its own digits, not
// the C library's number formatting, which would add a tenth to the page.
#pragma once

#include <string>

#include "platform/System.h"

class TJson {
public:
    // An object, the outermost one without a name.
    TJson& Begin(const char* Name = nullptr);
    TJson& End();
    TJson& Add(const char* Name, int Value);
    // As "#rrggbb".
    TJson& Add(const char* Name, const TColor& Colour);
    // All that was added, however long.
    const std::string& Text() const { return FText; }

private:
    void Key(const char* Name);

    std::string FText;
    bool FFirst = true;
};
