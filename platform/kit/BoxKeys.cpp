/*
 * Maps virtual-key codes to what they mean in a message box, an action or a typed character;
 * TBoxState::KeyDown tries the character first.
 */
#include "BoxKeys.h"

#include "platform/System.h"

TBoxKey BoxKeyOf(int VirtualKey)
{
    switch (VirtualKey) {
    case VK_RETURN: return TBoxKey::Return;
    case VK_SPACE: return TBoxKey::Space;
    case VK_TAB: return TBoxKey::Tab;
    case VK_LEFT:
    case VK_UP: return TBoxKey::Left;
    case VK_RIGHT:
    case VK_DOWN: return TBoxKey::Right;
    case VK_ESCAPE: return TBoxKey::Escape;
    default: return TBoxKey::Other;
    }
}

char32_t BoxLetterOf(int VirtualKey)
{
    // No code BoxKeyOf names falls in these ranges.
    if ((VirtualKey >= 'A' && VirtualKey <= 'Z') || (VirtualKey >= '0' && VirtualKey <= '9'))
        return static_cast<char32_t>(VirtualKey);
    return 0;
}
