/*
 * Prints a failure on standard error; BoxFailed then throws to unwind the game.
 */
#include "StandardError.h"

#include <algorithm>
#include <cstdio>

#include "platform/Application.h"

void SayOnStandardError(std::string Message)
{
    // Keeps a message of several lines on one.
    std::replace(Message.begin(), Message.end(), '\n', ' ');
    std::fprintf(stderr, "zarnok: %s\n", Message.c_str());
    std::fflush(stderr);
}

void BoxFailed(const std::exception& E)
{
    SayOnStandardError(ErrorBoxText(E.what()));
    throw EProcessEnd{1};
}
