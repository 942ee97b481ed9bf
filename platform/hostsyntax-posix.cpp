/*
 * Returns a reference to a constant that lives as long as the program.
 */
#include "platform/hostsyntax.h"

const HostSyntax &hostSyntax() { return kPosixSyntax; }
