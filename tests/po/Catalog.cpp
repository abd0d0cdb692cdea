/*
 * Loads whole files into memory and parses them: .po text line by line, binary .mo tables by
 * offset, and word lists split at white space. Both catalog readers give maps keyed by the English
 * caption, so a catalog and its compiled form can be compared entry by entry. The helpers in the
 * unnamed namespace undo escapes, check bounds and decode UTF-8, and they report bad input by
 * throwing std::runtime_error. Nothing is kept between calls.
 */
#include "Catalog.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Binary mode keeps the bytes as stored, which the offsets in a .mo depend on.
std::string Slurp(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        throw std::runtime_error("cannot open " + Path);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// The text between a line's quotes, its C escapes undone.
std::string Unquoted(const std::string& Line, const std::string& Where)
{
    const size_t Open = Line.find('"');
    const size_t Close = Line.rfind('"');
    // With no quote both searches give npos; with a single one both land on the same place.
    if (Open == std::string::npos || Close == Open)
        throw std::runtime_error(Where + ": no quoted text");
    std::string Text;
    for (size_t I = Open + 1; I < Close; ++I) {
        if (Line[I] != '\\') {
            Text += Line[I];
            continue;
        }
        // Reaching Close means that the last quote was itself escaped, as in "a\" where the
        // backslash is at 2 and Close at 3.
        if (++I == Close)
            throw std::runtime_error(Where + ": a lone backslash");
        switch (Line[I]) {
        case 'n': Text += '\n'; break;
        case 't': Text += '\t'; break;
        case '"': Text += '"'; break;
        case '\\': Text += '\\'; break;
        default: throw std::runtime_error(Where + ": an escape the catalogs do not use");
        }
    }
    return Text;
}

// Reads four bytes, lowest first: DE 12 04 95 gives 0x950412de. The cast keeps a byte of 0x80 or
// more from being sign-extended over the higher ones.
uint32_t Word(const std::string& Bytes, size_t At, const std::string& Path)
{
    if (At + 4 > Bytes.size())
        throw std::runtime_error(Path + " ends inside its tables");
    uint32_t Value = 0;
    for (int I = 3; I >= 0; --I)
        Value = Value << 8 | static_cast<unsigned char>(Bytes[At + I]);
    return Value;
}

// A table holds 8 bytes for each string, its length and then its offset in the file: entry 2 of a
// table at 28 has them at 44 and 48.
std::string MoString(const std::string& Bytes, size_t Table, uint32_t Index, const std::string& Path)
{
    const uint32_t Length = Word(Bytes, Table + 8 * Index, Path);
    const uint32_t Offset = Word(Bytes, Table + 8 * Index + 4, Path);
    // Added in 64 bits, since a 32-bit sum could wrap round and pass the check.
    if (uint64_t(Offset) + Length > Bytes.size())
        throw std::runtime_error(Path + " points past its end");
    return Bytes.substr(Offset, Length);
}

// The code point starting at Text[At], and how many bytes it takes.
char32_t Decoded(const std::string& Text, size_t At, size_t& Length)
{
    const unsigned char First = Text[At];
    Length = First < 0x80 ? 1 : First < 0xE0 ? 2 : First < 0xF0 ? 3 : 4;
    if (At + Length > Text.size())
        throw std::runtime_error("a caption ends inside a character");
    // The shift leaves the lead byte's own bits: for C3 A9 the mask is 0x1F, so 3, then 3 << 6 |
    // 0x29 = 0xE9.
    char32_t Code = Length == 1 ? First : First & (0x7F >> Length);
    for (size_t I = 1; I < Length; ++I)
        Code = Code << 6 | (static_cast<unsigned char>(Text[At + I]) & 0x3F);
    return Code;
}

}  // namespace

std::map<std::string, TPoEntry> ReadPo(const std::string& Path)
{
    std::map<std::string, TPoEntry> Entries;
    std::istringstream Lines(Slurp(Path));
    std::string Line, Notes, Id, Str;
    bool Fuzzy = false, HaveId = false;
    std::string* Continued = nullptr;  // where a bare quoted line goes on
    int Number = 0;
    // Stores the entry read so far, if a msgid began one, and clears the state so that no note or
    // flag spills into the next. A repeated msgid replaces the earlier entry.
    const auto Finish = [&] {
        if (HaveId)
            Entries[Id] = TPoEntry{Str, Notes, Fuzzy};
        Notes.clear();
        Id.clear();
        Str.clear();
        Fuzzy = HaveId = false;
        Continued = nullptr;
    };
    while (std::getline(Lines, Line)) {
        const std::string Where = Path + ":" + std::to_string(++Number);
        if (Line.empty()) {
            Finish();
        } else if (Line.rfind("#.", 0) == 0) {
            Notes += Line.substr(Line.size() > 2 && Line[2] == ' ' ? 3 : 2) + "\n";
        } else if (Line.rfind("#,", 0) == 0) {
            Fuzzy = Fuzzy || Line.find("fuzzy") != std::string::npos;
        } else if (Line[0] == '#') {
        } else if (Line.rfind("msgid ", 0) == 0) {
            if (HaveId)
                Finish();
            HaveId = true;
            Id = Unquoted(Line, Where);
            // Quoted lines that follow now extend the msgid, until a msgstr moves the pointer on.
            Continued = &Id;
        } else if (Line.rfind("msgstr ", 0) == 0 && HaveId) {
            Str = Unquoted(Line, Where);
            Continued = &Str;
        } else if (Line[0] == '"' && Continued) {
            *Continued += Unquoted(Line, Where);
        } else {
            // Also reached by a msgstr with no msgid before it, and by keywords such as msgctxt or
            // msgid_plural.
            throw std::runtime_error(Where + ": not a line of the catalogs' kind: " + Line);
        }
    }
    // The last entry need not be followed by an empty line.
    Finish();
    return Entries;
}

std::map<std::string, std::string> ReadMo(const std::string& Path)
{
    const std::string Bytes = Slurp(Path);
    // A big-endian file would read as 0xde120495 here.
    if (Word(Bytes, 0, Path) != 0x950412de)
        throw std::runtime_error(Path + " is no little-endian .mo");
    const uint32_t Count = Word(Bytes, 8, Path);
    const uint32_t Originals = Word(Bytes, 12, Path);
    const uint32_t Translations = Word(Bytes, 16, Path);
    std::map<std::string, std::string> Found;
    for (uint32_t I = 0; I < Count; ++I)
        Found[MoString(Bytes, Originals, I, Path)] = MoString(Bytes, Translations, I, Path);
    return Found;
}

std::vector<std::string> ReadLanguageList(const std::string& Path)
{
    std::istringstream Lines(Slurp(Path));
    std::vector<std::string> Words;
    std::string Line, Word;
    while (std::getline(Lines, Line)) {
        std::istringstream Text(Line.substr(0, Line.find('#')));
        while (Text >> Word)
            Words.push_back(Word);
    }
    return Words;
}

std::vector<char32_t> AccessMarks(const std::string& Caption)
{
    std::vector<char32_t> Marks;
    for (size_t At = 0; At < Caption.size();) {
        size_t Length = 0;
        const char32_t Code = Decoded(Caption, At, Length);
        At += Length;
        if (Code != U'&')
            continue;
        if (At == Caption.size()) {
            Marks.push_back(0);
        } else if (Caption[At] == '&') {
            ++At;
        } else {
            // At stays on the marked character, and the next round passes over it as plain text.
            Marks.push_back(Decoded(Caption, At, Length));
        }
    }
    return Marks;
}
