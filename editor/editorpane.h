// The editor pane: QScintilla behind the contract the rest of the editor relies on.
// Text goes in and out as Windows-1252 bytes; the widget itself holds UTF-8.
#pragma once

#include "core/programfile.h"

#include <Qsci/qsciscintilla.h>

#include <string>

class EditorPane : public QsciScintilla {
  Q_OBJECT
public:
  explicit EditorPane(QWidget *parent = nullptr);

  // The line list. Replacing, loading or clearing the whole text raises no OnChange and
  // empties the undo history.
  void clearLines();
  void setWholeText(const std::string &bytes);
  std::string wholeText() const;
  // Program file format: load keeps the file's line-break style, save writes it back.
  // Both throw FileError.
  void loadFromFile(const std::string &path);
  void saveToFile(const std::string &path);

  // The modified flag.
  bool isModifiedFlag() const;
  void setModifiedFlag(bool modified);

  // The text font size in points.
  int fontSize() const;
  void setFontSize(int points);

  void cutSelection();
  void copySelection();
  void pasteClipboard();
  void undoLast();

signals:
  // After each change recorded in the undo history; once per grouped operation.
  void OnChange();

private:
  // CR LF until the first load; every load sets it.
  LineBreakStyle lineBreakStyle_ = LineBreakStyle::CrLf;
};
