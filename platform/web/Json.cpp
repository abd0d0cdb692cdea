/*
 * Builds the JSON text in a fixed buffer through Put, with FFirst carrying from call to call
 * whether the next name needs a comma before it.
 */
#include "Json.h"

#include <cstdint>

TJson& TJson::Begin(const char* Name)
{
    if (Name != nullptr)
        Key(Name);
    Put('{');
    FFirst = true;
    return *this;
}

TJson& TJson::End()
{
    Put('}');
    // A name that follows a closed object takes a comma, even if that object was empty.
    FFirst = false;
    return *this;
}

TJson& TJson::Add(const char* Name, int Value)
{
    Key(Name);
    if (Value < 0)
        Put('-');
    // In unsigned arithmetic: the most negative int has no positive int.
    unsigned N = Value < 0 ? 0u - static_cast<unsigned>(Value) : static_cast<unsigned>(Value);
    char Digits[12];
    int Count = 0;
    // Lowest digit first, and one digit even for 0: 120 is held as 0, 2, 1, then written
    // backwards.
    do {
        Digits[Count++] = static_cast<char>('0' + N % 10);
        N /= 10;
    } while (N != 0);
    while (Count > 0)
        Put(Digits[--Count]);
    return *this;
}

TJson& TJson::Add(const char* Name, const TColor& Colour)
{
    Key(Name);
    Put('"');
    Put('#');
    for (std::uint8_t Part : {Colour.R, Colour.G, Colour.B}) {
        Put("0123456789abcdef"[Part >> 4]);
        Put("0123456789abcdef"[Part & 15]);
    }
    Put('"');
    return *this;
}

const char* TJson::Text()
{
    if (FFull)
        return nullptr;
    // There is always room for this: FLength stops at Capacity, one short of the array's size.
    FText[FLength] = '\0';
    return FText;
}

void TJson::Key(const char* Name)
{
    if (!FFirst)
        Put(',');
    FFirst = false;
    Put('"');
    // Copied unescaped, so Name must hold no quote or backslash.
    while (*Name != '\0')
        Put(*Name++);
    Put('"');
    Put(':');
}

void TJson::Put(char C)
{
    if (FLength < Capacity)
        FText[FLength++] = C;
    else
        FFull = true;
}
