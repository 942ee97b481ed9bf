#include "editor/documentpaneadapter.h"

#include "core/fileerror.h"
#include "core/panelimit.h"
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
  // Its text in the pane is at least as large as the file: refused before it is read.
  if (file.size() > pane.maxBytes()) throw FileError(tooLargeToOpenText(path));
  // Read in pieces, each converted into one buffer made once and appended: the file is never
  // held whole beside the pane's copy of it.
  constexpr size_t kPiece = 1 << 20;
  std::unique_ptr<char[]> in(new char[kPiece]);
  std::unique_ptr<char[]> out(new char[PaneUtf8Decoder::room(kPiece)]);
  // A read that fails part way must not leave part of the file in the pane under the old
  // file's name: the text it held is put back.
  std::string previous(pane.paneUtf8());
  PaneUtf8Decoder decoder;
  size_t loaded = 0;
  const bool wasModified = pane.beginWholeText(static_cast<size_t>(file.size()));
  const auto putBack = [&] {
    pane.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    pane.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(previous.size()),
                       previous.data());
    pane.endWholeText(wasModified);
  };
  for (;;) {
    size_t got = 0;
    if (const int e = file.read(in.get(), kPiece, &got)) {
      putBack();
      throwIoFailure(e, path);
    }
    const size_t length =
        got > 0 ? decoder.convert({in.get(), got}, out.get()) : decoder.finish(out.get());
    // Letters of 0x80 to 0xFF take two or three bytes in the pane: a file of them may not fit.
    if (!paneHasRoomFor(loaded, length, pane.maxBytes())) {
      putBack();
      throw FileError(tooLargeToOpenText(path));
    }
    loaded += length;
    pane.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(length),
                       out.get());
    if (got == 0) break;
  }
  pane.endWholeText(wasModified);
  pane.setLineBreakStyle(decoder.style());
}
