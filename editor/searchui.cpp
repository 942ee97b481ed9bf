/*
 * Puts the search commands' whole-text question and not-found beep before the user, passing the
 * question with its explicit length.
 */
#include "editor/searchui.h"

#include "platform/beep.h"
#include "platform/messagebox.h"

#include <QString>

bool WindowSearchUi::confirmSearchWholeText() {
  return msgbox::warnYesNo(parent_, QString::fromUtf8(kNoSelectionQuestion.data(),
                                                      static_cast<qsizetype>(kNoSelectionQuestion.size())));
}

void WindowSearchUi::beepNotFound() { informationBeep(); }
