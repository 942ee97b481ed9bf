// The system's information beep: how the editor says that a search found nothing.
#pragma once

void informationBeep();
