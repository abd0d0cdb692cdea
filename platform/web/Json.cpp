#include "Json.h"

#include <cstdint>

TJson& TJson::Begin(const char* Name)
{
    if (Name != nullptr)
        Key(Name);
    FText += '{';
    FFirst = true;
    return *this;
}

TJson& TJson::End()
{
    FText += '}';
    FFirst = false;
    return *this;
}

TJson& TJson::Add(const char* Name, int Value)
{
    Key(Name);
    if (Value < 0)
        FText += '-';
    // In unsigned arithmetic: the most negative int has no positive int.
    unsigned N = Value < 0 ? 0u - static_cast<unsigned>(Value) : static_cast<unsigned>(Value);
    char Digits[12];
    int Count = 0;
    do {
        Digits[Count++] = static_cast<char>('0' + N % 10);
        N /= 10;
    } while (N != 0);
    while (Count > 0)
        FText += Digits[--Count];
    return *this;
}

TJson& TJson::Add(const char* Name, const TColor& Colour)
{
    Key(Name);
    FText += "\"#";
    for (std::uint8_t Part : {Colour.R, Colour.G, Colour.B}) {
        FText += "0123456789abcdef"[Part >> 4];
        FText += "0123456789abcdef"[Part & 15];
    }
    FText += '"';
    return *this;
}

void TJson::Key(const char* Name)
{
    if (!FFirst)
        FText += ',';
    FFirst = false;
    FText += '"';
    FText += Name;
    FText += "\":";
}
