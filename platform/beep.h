// The system's information beep: how the editor says that a search found nothing.
#pragma once

void informationBeep();
// How many information beeps have sounded in this process (for tests).
int informationBeepCount();
