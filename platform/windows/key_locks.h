// Caps Lock and Num Lock as the desktop last told them (with any key event). Until it has,
// their toggle bits in GetKeyState say nothing and VlAreKeyLocksKnown answers false: the
// status bar then shows neither lock rather than guess.
#pragma once

void VlNoteKeyLocks(bool capsLock, bool numLock);
bool VlAreKeyLocksKnown();
