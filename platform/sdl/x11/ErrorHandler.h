// The game's X error handler. SDL wakes its waiting loop with an event sent
// to its newest window over a second connection to the X server. A box
// closed at that moment can be gone before the event reaches it: the server
// then answers with an error that Xlib's own handler would end the game for.
// That one error is harmless.
#pragma once

// Ignores that error from now on; any other still goes to Xlib's handler.
void IgnoreLateWakeupErrors();
