// The boxes' catalogs as gettext's tools write them: a .po as translated, a
// .mo as msgfmt compiled it, a language list as po/LINGUAS has it.
#pragma once

#include <map>
#include <string>
#include <vector>

struct TPoEntry {
    std::string Translation;
    std::string Notes;  // the translator's notes ("#." lines), joined
    bool Fuzzy = false;
};

// Every entry of a .po by its English caption; the header under "". Throws
// std::runtime_error, naming the file and line, on what it cannot read.
std::map<std::string, TPoEntry> ReadPo(const std::string& Path);

// Every translation of a .mo by its English caption, the header under "".
std::map<std::string, std::string> ReadMo(const std::string& Path);

// The words of a list file: white space between them, "#" to the line's end
// a comment.
std::vector<std::string> ReadLanguageList(const std::string& Path);

// A caption's access marks: each "&" not doubled, with the character it
// marks (0 when the caption ends there). "&&" is a plain "&".
std::vector<char32_t> AccessMarks(const std::string& Caption);
