// A button's caption as the catalogs write it, with its access mark: "&Ja"
// is shown "Ja" with J underlined, "はい(&Y)" is shown "はい(Y)" with Y
// underlined, "&&" is an ampersand. Typing the marked letter, in either
// case, presses the button.
#pragma once

#include <cstddef>
#include <string>

struct TBoxCaption {
    std::string Text;  // as shown, UTF-8, without the mark
    // Where the access letter is in Text, in bytes; AccessLength 0 and
    // Access 0 when the caption marks none.
    std::size_t AccessAt = 0;
    std::size_t AccessLength = 0;
    char32_t Access = 0;  // the letter as marked, case folded
};

TBoxCaption CaptionOf(const std::string& Marked);

// The access letter alone, as CaptionOf(Marked).Access, with no string made:
// the page's boxes write their captions themselves.
char32_t AccessOf(const char* Marked);

// The letter with the case of letters told apart by case folded away (Latin,
// Greek, Cyrillic): J and j are one access letter, as Д and д are.
char32_t FoldedLetter(char32_t Letter);

// The letter starting at At in UTF-8 Text (the catalogs', which msgfmt has
// checked), and how many bytes it takes; U+FFFD, one byte, for a letter cut
// short (by the end or by the next letter).
char32_t LetterAt(const std::string& Text, std::size_t At, std::size_t& Length);
// The same of the letter a null-terminated Text starts with.
char32_t LetterAt(const char* Text, std::size_t& Length);
