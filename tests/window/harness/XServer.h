// A private X server.
#pragma once

#include <sys/types.h>

#include <string>

// The fonts the X server itself has: its usual ones, or only those built in.
enum class TServerFonts { Usual, BuiltInsOnly };

// Starts a private Xvfb on a free display, 1280 x 1024 unless asked otherwise;
// returns its name (":N").
std::string StartXvfb(pid_t& Server, int Width = 1280, int Height = 1024, TServerFonts Fonts = TServerFonts::Usual);
