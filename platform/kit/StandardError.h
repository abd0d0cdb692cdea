// What every backend says on standard error when the game cannot go on: one
// line, "zarnok: " and the error box's text.
#pragma once

#include <exception>
#include <string>

void SayOnStandardError(std::string Message);

// A box that cannot be shown would leave the game paused for ever: it ends
// the game instead, with one line on standard error and status 1. It throws
// EProcessEnd, which no handler's catch keeps from main.
[[noreturn]] void BoxFailed(const std::exception& E);
