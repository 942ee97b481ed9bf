// The window layer's file names (QString) as the file system's bytes and back, without
// loss: a name that is not valid UTF-8 keeps its bytes (see platform/filename.h). Qt's own
// QFile::encodeName and decodeName replace such bytes, so names pass through these instead.
#pragma once

#include "platform/filename.h"
#include "platform/hostsyntax.h"

#include <QString>

#include <string>
#include <string_view>

inline QString qtFileName(std::string_view bytes) {
  const std::u16string text = utf16FromFileName(bytes);
  return QString(reinterpret_cast<const QChar *>(text.data()), static_cast<qsizetype>(text.size()));
}

// Qt writes "/" between a path's parts on every system; the name given to the system, shown
// in messages and written into a batch file uses the system's own separator.
inline std::string fileSystemPath(const QString &name) {
  std::string path = fileNameFromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t *>(name.utf16()), static_cast<size_t>(name.size())));
  if (const char separator = hostSyntax().separator; separator != '/')
    for (char &c : path)
      if (c == '/') c = separator;
  return path;
}
