// A case that hangs where the harness may: on a desktop of its own, waiting
// for a pipe that never speaks. CaseWatch_e2e.cpp runs it and reads what the
// case watch says of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include "Desktop.h"

TEST(Hanging, WaitsForAPipeThatNeverSpeaks)
{
    TDesktop Desktop;
    int Pipe[2];
    ASSERT_EQ(pipe(Pipe), 0);
    char C;
    // No one writes: the read never returns, unless the pipe is not what it seems.
    ADD_FAILURE() << "the silent pipe gave " << read(Pipe[0], &C, 1);
}
