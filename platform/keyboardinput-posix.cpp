#include "platform/keyboardinput.h"

bool isAltGrCharacter(std::uint32_t, std::uint32_t, char32_t) { return false; }

void mendKeyMessages() {}
