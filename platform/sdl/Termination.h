// SIGINT and SIGTERM end the game at once with status 0 and no dialog, as when
// the desktop session ends, also while a message box is up; a game already
// failing still ends with its failure.
#pragma once

#include <exception>

namespace Termination {

// Blocks both signals in this thread and every thread started after it; one
// that comes now waits for Watch. Call before anything starts threads. A
// signal the program was started with ignored (a background job) stays ignored.
void Block();

// Starts the thread that waits for the signals Block blocked; a signal that
// came before is taken at once. Later calls do nothing. Call it as soon as
// SDL's video has started: with a second thread in the process, Xlib's start
// takes 7 ms longer in a UTF-8 locale. It reads the locale's table of composed
// characters a character at a time, and the C library locks each read once a
// process has threads.
void Watch();

// A signal has come: the game should end now.
bool Requested();

// The game is ending with a failure (status 1): a signal must not turn it
// into a success, even where the game is stuck on its way out.
void Failing();

// Called from the waiting thread when a signal comes, to wake the main loop;
// null when there is no loop to wake.
void SetWaker(void (*Waker)());

// The waker of a loop that waits for SDL's events: a quit event, which ends
// the loop or the box up.
void WakeSdlLoop();

// A box that cannot be shown ends the game with a failure (BoxFailed); a
// signal that comes while it ends must not make that a success.
[[noreturn]] void EndForFailedBox(const std::exception& E);

}  // namespace Termination
