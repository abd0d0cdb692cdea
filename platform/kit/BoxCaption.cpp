#include "BoxCaption.h"

char32_t LetterAt(const std::string& Text, std::size_t At, std::size_t& Length)
{
    constexpr char32_t Replacement = 0xFFFD;
    const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char Lead = Byte(At);
    Length = 1;
    if (Lead < 0x80)
        return Lead;
    std::size_t Follow = 0;
    char32_t Letter = 0;
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Follow = 1;
        Letter = Lead & 0x1F;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Follow = 2;
        Letter = Lead & 0x0F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Follow = 3;
        Letter = Lead & 0x07;
    } else {
        return Replacement;
    }
    if (At + Follow >= Text.size())
        return Replacement;
    for (std::size_t I = 1; I <= Follow; ++I) {
        if ((Byte(At + I) & 0xC0) != 0x80)
            return Replacement;
        Letter = (Letter << 6) | (Byte(At + I) & 0x3F);
    }
    // Overlong forms, surrogates and letters past U+10FFFF are no letters.
    const char32_t Least[] = {0, 0x80, 0x800, 0x10000};
    if (Letter < Least[Follow] || (Letter >= 0xD800 && Letter <= 0xDFFF) || Letter > 0x10FFFF)
        return Replacement;
    Length = Follow + 1;
    return Letter;
}

char32_t FoldedLetter(char32_t L)
{
    if (L >= U'A' && L <= U'Z')
        return L + 0x20;
    // Latin-1's capitals, but for the multiplication sign.
    if (L >= 0xC0 && L <= 0xDE && L != 0xD7)
        return L + 0x20;
    // Latin Extended-A pairs each capital with the small letter after it, but
    // in the middle run, and Turkish's dotted and dotless i pair with ASCII's.
    if ((L >= 0x100 && L <= 0x12F) || (L >= 0x132 && L <= 0x137) || (L >= 0x14A && L <= 0x177))
        return L | 1;
    if ((L >= 0x139 && L <= 0x148) || (L >= 0x179 && L <= 0x17E))
        return (L & 1) != 0 ? L + 1 : L;
    if (L == 0x178)
        return 0xFF;
    // Greek and Cyrillic capitals.
    if (L >= 0x391 && L <= 0x3A9 && L != 0x3A2)
        return L + 0x20;
    if (L >= 0x410 && L <= 0x42F)
        return L + 0x20;
    if (L >= 0x400 && L <= 0x40F)
        return L + 0x50;
    if ((L >= 0x460 && L <= 0x481) || (L >= 0x48A && L <= 0x4BF))
        return L | 1;
    return L;
}

TBoxCaption CaptionOf(const std::string& Marked)
{
    TBoxCaption Caption;
    for (std::size_t I = 0; I < Marked.size(); ++I) {
        if (Marked[I] != '&' || I + 1 == Marked.size()) {
            Caption.Text += Marked[I];
            continue;
        }
        ++I;
        if (Marked[I] == '&') {
            Caption.Text += '&';
            continue;
        }
        std::size_t Length = 0;
        const char32_t Letter = LetterAt(Marked, I, Length);
        // A caption has one access letter: the first marked.
        if (Caption.Access == 0) {
            Caption.AccessAt = Caption.Text.size();
            Caption.AccessLength = Length;
            Caption.Access = FoldedLetter(Letter);
        }
        Caption.Text.append(Marked, I, Length);
        I += Length - 1;
    }
    return Caption;
}
