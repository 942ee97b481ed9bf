/*
 * Does nothing, so callers can call it without a platform check.
 */
#include "platform/keyboardinput.h"

void mendKeyMessages() {}
