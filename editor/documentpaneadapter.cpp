#include "editor/documentpaneadapter.h"

#include "core/fileerror.h"
#include "core/programfile.h"
#include "editor/editorpane.h"
#include "platform/files.h"

#include <QListWidget>

#include <cstdint>
#include <memory>

void WindowDocumentPane::clear() { pane_->clearLines(); }

void WindowDocumentPane::load(const std::string &path) {
  messages_->clear();
  loadProgramFile(*pane_, path);
  pane_->setFocus();
}

std::string WindowDocumentPane::fileBytes() const { return pane_->fileBytes(); }

bool WindowDocumentPane::isModified() const { return pane_->isModifiedFlag(); }

void WindowDocumentPane::setModified(bool modified) { pane_->setModifiedFlag(modified); }

void loadProgramFile(EditorPane &pane, const std::string &path) {
  BinaryFile file;
  if (const int e = file.open(path, BinaryFile::Mode::Read)) throwIoFailure(e, path);
  // Read in pieces, each converted into one buffer made once and appended: the file is never
  // held whole beside the pane's copy of it.
  constexpr size_t kPiece = 1 << 20;
  std::unique_ptr<char[]> in(new char[kPiece]);
  std::unique_ptr<char[]> out(new char[PaneUtf8Decoder::room(kPiece)]);
  // A read that fails part way must not leave part of the file in the pane under the old
  // file's name: the text it held is put back.
  std::string previous(pane.paneUtf8());
  PaneUtf8Decoder decoder;
  const bool wasModified = pane.beginWholeText(static_cast<size_t>(file.size()));
  for (;;) {
    size_t got = 0;
    if (const int e = file.read(in.get(), kPiece, &got)) {
      pane.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
      pane.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                         static_cast<uintptr_t>(previous.size()), previous.data());
      pane.endWholeText(wasModified);
      throwIoFailure(e, path);
    }
    const size_t length =
        got > 0 ? decoder.convert({in.get(), got}, out.get()) : decoder.finish(out.get());
    pane.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(length),
                       out.get());
    if (got == 0) break;
  }
  pane.endWholeText(wasModified);
  pane.setLineBreakStyle(decoder.style());
}
