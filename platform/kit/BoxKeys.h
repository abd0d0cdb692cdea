// What a key does in a message box: one map for every backend.
#pragma once

// What a key does in a box.
enum class TBoxKey { Return, Space, Tab, Left, Right, Escape, Y, N, Other };

// The box's keys as Windows' own boxes take them: Return and Space press the
// focused button, Tab moves the focus (back with Shift), Left and Up move it
// back, Right and Down on, Escape, Y and N answer; any other key does
// nothing. VirtualKey is the platform's virtual-key code.
TBoxKey BoxKeyOf(int VirtualKey);
