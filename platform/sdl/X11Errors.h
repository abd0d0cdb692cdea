// X errors that must not end the game.
#pragma once

// SDL 2.26 wakes its own wait for events by sending an event to one of its
// windows over a second connection to the X server. When that window is a
// box that has just closed, the server may find it gone first, and Xlib's
// default handler of the error ends the program with status 1. Those errors
// are passed over; every other goes on to the handler before.
void PassOverEventsToClosedWindows();
