// Key messages that Qt misreads, mended before Qt reads them.
#pragma once

// Mends, for the whole application, key messages that Qt misreads: on Windows a letter
// composed from a dead key that wine sends as a press of VK_NONAME with no release, which
// Qt then takes for a repeat of the first composed letter at every later one. Nothing on
// POSIX. Needs the application object; once is enough.
void mendKeyMessages();
