// What the keyboard layout made of a key where Qt's key events leave it open, and the key
// messages Qt would misread.
#pragma once

#include <cstdint>

// Whether a key held with Alt alone typed `character` from its layout's AltGr level. Windows
// reports AltGr as Ctrl and Alt together; wine reports it as the right Alt key alone, and Qt
// then gives Alt with the character. True only with the right Alt key held (the left one
// never types) and a character other than the one the key gives by itself (Alt with a
// letter gives that letter). `nativeModifiers` and `nativeVirtualKey` are the key event's.
// Always false on POSIX, where AltGr comes without Alt.
bool isAltGrCharacter(std::uint32_t nativeModifiers, std::uint32_t nativeVirtualKey,
                      char32_t character);

// Mends, for the whole application, key messages that Qt misreads: on Windows a letter
// composed from a dead key that wine sends as a press of VK_NONAME with no release, which
// Qt then takes for a repeat of the first composed letter at every later one. Nothing on
// POSIX. Needs the application object; once is enough.
void mendKeyMessages();
