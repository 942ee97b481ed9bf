/*
 * Installs no hook; the cast merely marks the flag as used.
 */
#include "platform/namefieldselection.h"

NameFieldSelection::NameFieldSelection() { (void)installed_; }
NameFieldSelection::~NameFieldSelection() = default;
