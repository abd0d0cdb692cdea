#include "BoxCaption.h"

char32_t LetterAt(const char* Text, std::size_t& Length)
{
    const unsigned char Lead = static_cast<unsigned char>(*Text);
    Length = Lead < 0xC0 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    char32_t Letter = Length == 1 ? Lead : Lead & (0x7F >> Length);
    for (std::size_t I = 1; I < Length; ++I) {
        // The end (its null) or the next letter before this one's last byte.
        if ((Text[I] & 0xC0) != 0x80) {
            Length = 1;
            return 0xFFFD;
        }
        Letter = (Letter << 6) | (Text[I] & 0x3F);
    }
    return Letter;
}

char32_t LetterAt(const std::string& Text, std::size_t At, std::size_t& Length)
{
    return LetterAt(Text.c_str() + At, Length);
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
        for (std::size_t End = I + Length; I < End; ++I)
            Caption.Text += Marked[I];
        --I;
    }
    return Caption;
}

char32_t AccessOf(const char* Marked)
{
    for (const char* C = Marked; *C != 0; ++C)
        if (*C == '&' && C[1] != 0 && *++C != '&') {
            std::size_t Length = 0;
            return FoldedLetter(LetterAt(C, Length));
        }
    return 0;
}
