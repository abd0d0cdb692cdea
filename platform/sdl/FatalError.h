// Why the game cannot go on, said where SDL's video may not have started.
#pragma once

#include <exception>
#include <string>

// One line on standard error, and the standard error box where there is a
// display to show it on; the box gets an SDL start of its own.
void ReportFatalError(const std::string& Title, const std::exception& E);
