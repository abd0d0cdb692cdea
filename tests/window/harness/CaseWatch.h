// A case that hangs says where it hangs. A case still running after its
// program's patience prints its name, the stacks of the test program's
// threads and of the programs it started (through gdb, where there is one)
// and those programs' states, then ends the test program with a failure:
// ctest's time limit would stop it a little later without a word.
#pragma once

// Watches every case of this test program; called once, before main, by the
// file CMake writes for each window test program (zarnok_watch_cases).
bool WatchTheCases(int Seconds);
