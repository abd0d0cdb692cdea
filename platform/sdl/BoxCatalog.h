// The boxes' button captions in the player's language, from the catalogs the
// build compiles from po/ (share/locale beside the installed game, locale/ in
// the build tree), through gettext, as the desktop's own programs read them:
// the language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
#pragma once

#include <string>

#include "platform/kit/BoxState.h"

struct TBoxLanguage {
    std::string Name;  // the catalog's language ("de", "pt_BR"); empty for English
    TBoxWords Words = EnglishBoxWords;
    bool RightToLeft = false;
};

// Read as each box opens, so that the catalogs cost nothing until the first
// box. Only the messages' category of the C library's locale is set: numbers
// and characters stay as the game has always had them.
TBoxLanguage BoxLanguage();
