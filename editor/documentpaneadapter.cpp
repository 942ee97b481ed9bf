#include "editor/documentpaneadapter.h"

#include "core/fileerror.h"
#include "core/panelimit.h"
#include "core/programfile.h"
#include "core/readahead.h"
#include "editor/editorpane.h"
#include "platform/files.h"

#include <QListWidget>

#include <algorithm>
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
  // Read in pieces, each converted into a buffer of its own on a thread that stays a few
  // pieces ahead while the pane takes in the one before: the file is never held whole beside
  // the pane's copy of it, and the reading's time is not added to the pane's.
  constexpr size_t kPiece = 1 << 20;
  std::unique_ptr<char[]> in(new char[kPiece]);
  PaneUtf8Decoder decoder;
  // A read that fails part way must not leave part of the file in the pane under the old
  // file's name: the text it held is put back.
  std::string previous(pane.paneUtf8());
  size_t loaded = 0;
  size_t read = 0;
  // The pane's buffers are made once the first piece shows what the text will come to
  // (letters of 0x80 to 0xFF take more bytes in the pane, line ends may take fewer), and
  // larger again only where a later piece shows more: not grown a sixth at a time by the
  // pane as the text reaches their end, each time a copy of the whole text.
  const size_t fileBytes = static_cast<size_t>(file.size());
  size_t reserved = 0;
  const bool wasModified = pane.beginWholeText(0);
  const auto putBack = [&] {
    pane.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    pane.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(previous.size()),
                       previous.data());
    pane.endWholeText(wasModified);
  };
  ReadAhead pieces(PaneUtf8Decoder::room(kPiece), 3, [&](char *out, size_t) -> ReadAhead::Made {
    size_t got = 0;
    if (const int e = file.read(in.get(), kPiece, &got)) return {0, e, false};
    if (got == 0) return {decoder.finish(out), 0, true, 0};
    return {decoder.convert({in.get(), got}, out), 0, false, got};
  });
  for (;;) {
    const ReadAhead::Piece piece = pieces.next();
    if (piece.error != 0) {
      putBack();
      throwIoFailure(piece.error, path);
    }
    // Letters of 0x80 to 0xFF take two or three bytes in the pane: a file of them may not fit.
    if (!paneHasRoomFor(loaded, piece.bytes.size(), pane.maxBytes())) {
      putBack();
      throw FileError(tooLargeToOpenText(path));
    }
    read += piece.source;
    const size_t expected = expectedPaneBytes(fileBytes, read, loaded + piece.bytes.size());
    if (expected > reserved) {
      reserved = std::min(expected + expected / 32, pane.maxBytes());
      pane.reserveText(reserved);
    }
    loaded += piece.bytes.size();
    pane.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(piece.bytes.size()),
                       piece.bytes.data());
    if (piece.last) break;
  }
  pane.endWholeText(wasModified);
  pane.setLineBreakStyle(decoder.style());
}
