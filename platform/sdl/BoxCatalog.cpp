#include "BoxCatalog.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <sys/stat.h>

namespace {

constexpr const char* Domain = "zarnok";

bool IsFolder(const std::string& Path)
{
    struct stat Info {};
    return stat(Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

std::string ExecutableFolder()
{
    char Path[4096];
    const ssize_t Length = readlink("/proc/self/exe", Path, sizeof Path - 1);
    if (Length <= 0)
        return "";
    const std::string Exe(Path, static_cast<std::size_t>(Length));
    return Exe.substr(0, Exe.rfind('/'));
}

// Installed, the catalogs are in <prefix>/share/locale beside <prefix>/bin
// (or games/); in the build tree, in its locale/ folder, the tree being the
// folder above the program that holds CMakeCache.txt.
std::string CatalogFolder()
{
    const std::string Folder = ExecutableFolder();
    if (Folder.empty())
        return "";
    const std::string Installed = Folder + "/../share/locale";
    if (IsFolder(Installed))
        return Installed;
    std::string Up = Folder;
    for (int Level = 0; Level < 4 && !Up.empty(); ++Level) {
        if (access((Up + "/CMakeCache.txt").c_str(), F_OK) == 0)
            return Up + "/locale";
        Up = Up.substr(0, Up.rfind('/'));
    }
    return "";
}

// The catalog's own language, from its header's "Language:" line; empty
// when gettext found no catalog and gives the header's key back. (No string
// streams: the game carries no C++ locale code for them.)
std::string CatalogLanguage()
{
    const std::string Header = dgettext(Domain, "");
    const std::string Key = "\nLanguage: ";
    const std::size_t At = ("\n" + Header).find(Key);
    if (At == std::string::npos)
        return "";
    const std::size_t From = At + Key.size() - 1;
    return Header.substr(From, Header.find('\n', From) - From);
}

bool WrittenRightToLeft(const std::string& Language)
{
    const std::string Languages = " " ZARNOK_RTL_LANGUAGES " ";
    return !Language.empty() && Languages.find(" " + Language + " ") != std::string::npos;
}

void BindCatalogs()
{
    static const bool Bound = [] {
        const std::string Folder = CatalogFolder();
        if (!Folder.empty())
            bindtextdomain(Domain, Folder.c_str());
        // The captions are drawn from UTF-8, whatever the locale's characters.
        bind_textdomain_codeset(Domain, "UTF-8");
        return true;
    }();
    (void)Bound;
}

}  // namespace

TBoxLanguage BoxLanguage()
{
    setlocale(LC_MESSAGES, "");
    BindCatalogs();
    TBoxLanguage Language;
    Language.Name = CatalogLanguage();
    if (Language.Name.empty())
        return Language;
    // gettext's own strings, which stay for the session.
    const TBoxWords& English = EnglishBoxWords;
    Language.Words = TBoxWords{dgettext(Domain, English.Yes), dgettext(Domain, English.No), dgettext(Domain, English.Ok)};
    Language.RightToLeft = WrittenRightToLeft(Language.Name);
    return Language;
}
