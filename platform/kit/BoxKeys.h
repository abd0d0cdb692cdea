// What a key does in a message box: one map for every backend.
#pragma once

// What a key does in a box.
enum class TBoxKey { Return, Space, Tab, Left, Right, Escape, Other };

// The box's keys as Windows' own boxes take them: Return and Space press the
// focused button, Tab moves the focus (back with Shift), Left and Up move it
// back, Right and Down on, Escape answers; any other key does nothing here
// (a letter may still be a button's access letter: BoxLetterOf). VirtualKey
// is the platform's virtual-key code.
TBoxKey BoxKeyOf(int VirtualKey);

// The letter a virtual key types, for the buttons' access letters: the
// codes of A to Z and 0 to 9 are their own characters; 0 for any other key.
char32_t BoxLetterOf(int VirtualKey);
