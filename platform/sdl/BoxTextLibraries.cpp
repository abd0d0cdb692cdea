/*
 * Opens SDL_ttf and fontconfig at run time and gathers their functions' addresses in one table.
 * The first call of BoxTextLibraries runs Load, which looks each function up by name in its
 * library's handle. A missing library or required function raises Exception, while the two
 * functions for direction and script may stay null.
 */
#include "BoxTextLibraries.h"

#include <dlfcn.h>

#include <string>

#include "platform/System.h"

namespace {

// By the names the libraries' packages install them under for programs (the
// names the game was built against); the .deb depends on those packages.
constexpr const char* TtfName = "libSDL2_ttf-2.0.so.0";
constexpr const char* FcName = "libfontconfig.so.1";

void* Open(const char* Name)
{
    // Every function bound now: a library that lacks one fails here, not in
    // the middle of drawing a box.
    void* Library = dlopen(Name, RTLD_NOW | RTLD_LOCAL);
    if (Library == nullptr) {
        // Read once and kept, since dlerror clears its message when it is read.
        const char* Why = dlerror();
        throw Exception(std::string("Cannot load ") + Name + " to draw the message boxes' text (" +
                        (Why != nullptr ? Why : "no reason given") + ")");
    }
    return Library;
}

// TFunction is deduced from the table's field, so the cast follows the type the library's header
// declares.
template <typename TFunction>
void Find(void* Library, const char* LibraryName, const char* Name, TFunction& Function)
{
    Function = reinterpret_cast<TFunction>(dlsym(Library, Name));
    if (Function == nullptr)
        throw Exception(std::string("No function ") + Name + " in " + LibraryName +
                        " to draw the message boxes' text");
}

// Leaves Function null when the library lacks it, so a caller must test it before the call.
template <typename TFunction>
void FindIfThere(void* Library, const char* Name, TFunction& Function)
{
    Function = reinterpret_cast<TFunction>(dlsym(Library, Name));
}

TBoxTextLibraries Load()
{
    // The fields start indeterminate: one added to the struct needs its own line here.
    TBoxTextLibraries L;
    // The handle is never closed, which keeps the addresses valid after Load returns.
    void* Ttf = Open(TtfName);
    Find(Ttf, TtfName, "TTF_Init", L.TTF_Init);
    Find(Ttf, TtfName, "TTF_Quit", L.TTF_Quit);
    Find(Ttf, TtfName, "TTF_OpenFontIndex", L.TTF_OpenFontIndex);
    Find(Ttf, TtfName, "TTF_CloseFont", L.TTF_CloseFont);
    Find(Ttf, TtfName, "TTF_SizeUTF8", L.TTF_SizeUTF8);
    Find(Ttf, TtfName, "TTF_FontLineSkip", L.TTF_FontLineSkip);
    Find(Ttf, TtfName, "TTF_FontAscent", L.TTF_FontAscent);
    Find(Ttf, TtfName, "TTF_GlyphIsProvided32", L.TTF_GlyphIsProvided32);
    Find(Ttf, TtfName, "TTF_RenderUTF8_Shaded", L.TTF_RenderUTF8_Shaded);
    FindIfThere(Ttf, "TTF_SetFontDirection", L.TTF_SetFontDirection);
    FindIfThere(Ttf, "TTF_SetFontScriptName", L.TTF_SetFontScriptName);
    void* Fc = Open(FcName);
    Find(Fc, FcName, "FcInit", L.FcInit);
    Find(Fc, FcName, "FcNameParse", L.FcNameParse);
    Find(Fc, FcName, "FcConfigSubstitute", L.FcConfigSubstitute);
    Find(Fc, FcName, "FcDefaultSubstitute", L.FcDefaultSubstitute);
    Find(Fc, FcName, "FcFontMatch", L.FcFontMatch);
    Find(Fc, FcName, "FcPatternDestroy", L.FcPatternDestroy);
    Find(Fc, FcName, "FcPatternGetString", L.FcPatternGetString);
    Find(Fc, FcName, "FcPatternGetInteger", L.FcPatternGetInteger);
    return L;
}

}  // namespace

// If Load throws, Loaded stays uninitialised and the next call tries again.
const TBoxTextLibraries& BoxTextLibraries()
{
    // Every later box finds them loaded.
    static const TBoxTextLibraries Loaded = Load();
    return Loaded;
}
