#include "platform/hostsyntax.h"

// Paths as Win32 reads them; batch files run by cmd.exe.
const HostSyntax &hostSyntax() { return kWindowsSyntax; }
