// The libraries that draw a box's text, SDL_ttf and fontconfig, and what they
// bring with them (FreeType, HarfBuzz, GLib, libpng, Brotli): loaded when the
// first box is shown, not with the game, as SDL loads its X11 and Wayland
// libraries. Many sessions show no box before the first game is over; until
// then the game maps and relocates none of them.
#pragma once

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

// The functions the boxes call, as the libraries' own headers declare them.
struct TBoxTextLibraries {
    decltype(&::TTF_Init) TTF_Init;
    decltype(&::TTF_Quit) TTF_Quit;
    decltype(&::TTF_OpenFontIndex) TTF_OpenFontIndex;
    decltype(&::TTF_CloseFont) TTF_CloseFont;
    decltype(&::TTF_SizeUTF8) TTF_SizeUTF8;
    decltype(&::TTF_FontLineSkip) TTF_FontLineSkip;
    decltype(&::TTF_FontAscent) TTF_FontAscent;
    decltype(&::TTF_GlyphIsProvided32) TTF_GlyphIsProvided32;
    decltype(&::TTF_RenderUTF8_Shaded) TTF_RenderUTF8_Shaded;
    // Null where SDL_ttf is older than 2.20 or built without HarfBuzz: it
    // then writes Arabic and Hebrew left to right, their letters unjoined.
    decltype(&::TTF_SetFontDirection) TTF_SetFontDirection;
    decltype(&::TTF_SetFontScriptName) TTF_SetFontScriptName;

    decltype(&::FcInit) FcInit;
    decltype(&::FcNameParse) FcNameParse;
    decltype(&::FcConfigSubstitute) FcConfigSubstitute;
    decltype(&::FcDefaultSubstitute) FcDefaultSubstitute;
    decltype(&::FcFontMatch) FcFontMatch;
    decltype(&::FcPatternDestroy) FcPatternDestroy;
    decltype(&::FcPatternGetString) FcPatternGetString;
    decltype(&::FcPatternGetInteger) FcPatternGetInteger;
};

// Loaded on the first call and kept for the rest of the session. Raises
// Exception naming the library, or the function, that cannot be loaded.
const TBoxTextLibraries& BoxTextLibraries();
