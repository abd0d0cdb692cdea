// A JSON object of the game's facts for the page, written as it is added to:
// names, whole numbers, colours and objects inside it. In a buffer of its own
// with its own digits: std::string's growing and the C library's number
// formatting would add kilobytes to the page.
#pragma once

#include "platform/System.h"

class TJson {
public:
    // The longest text it holds, in characters: the facts are some 600.
    static constexpr int Capacity = 1023;

    // An object, the outermost one without a name.
    TJson& Begin(const char* Name = nullptr);
    TJson& End();
    TJson& Add(const char* Name, int Value);
    // As "#rrggbb".
    TJson& Add(const char* Name, const TColor& Colour);
    // All that was added; null when it did not all fit, rather than facts
    // cut short that the page would misread.
    const char* Text();

private:
    void Key(const char* Name);
    void Put(char C);

    char FText[Capacity + 1];
    int FLength = 0;
    bool FFull = false;
    bool FFirst = true;
};
