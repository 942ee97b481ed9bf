/*
 * Hands out a file's lines from a large read buffer, as views into it where possible. fill()
 * replaces the buffer's contents, next() takes one line and gathers pieces in joined_ when a line
 * crosses reads or holds stray CRs, and peek() exposes whole blocks. They share one read position,
 * and once ended_ is set both next() and peek() report the end.
 */
#include "splice/linereader.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {
constexpr char kCtrlZ = 26;
constexpr size_t kPage = 4096;

void appendWithoutCr(std::string &to, const char *from, const char *end) {
  while (from < end) {
    const auto *cr = static_cast<const char *>(std::memchr(from, '\r', end - from));
    const char *stop = cr ? cr : end;
    to.append(from, stop);
    from = cr ? cr + 1 : end;
  }
}
} // namespace

LineReader::LineReader() : storage_(new char[kCarry + kReadSize + kPage]) {
  const auto at = reinterpret_cast<std::uintptr_t>(storage_.get() + kCarry);
  // The outer remainder makes an aligned address advance by 0, not 4096; an address 100 past a
  // boundary advances by 3996. The spare page in the allocation covers this shift.
  area_ = storage_.get() + kCarry + ((kPage - at % kPage) % kPage);
  buf_ = area_;
}

bool LineReader::open(const std::string &path) {
  if (file_.openForReading(path)) return true;
  error_ = file_.error();
  return false;
}

bool LineReader::fill(bool &gotBytes, size_t kept) {
  // Must precede the read, which overwrites area_. The kept bytes end up directly before the new
  // ones, so the two form one continuous block.
  std::memmove(area_ - kept, buf_ + len_ - kept, kept);
  buf_ = area_ - kept;
  pos_ = 0;
  len_ = kept;
  const std::ptrdiff_t n = file_.read(area_, kReadSize);
  if (n < 0) {
    error_ = file_.error();
    return false;
  }
  len_ += static_cast<size_t>(n);
  gotBytes = n > 0;
  return true;
}

bool LineReader::peek(std::string_view &bytes) {
  bytes = {};
  if (ended_) return true;
  const size_t left = len_ - pos_;
  // A longer unfinished line is returned as it stands, because it would not fit in the space
  // before area_.
  if (left == 0 || (left <= kCarry && !std::memchr(buf_ + pos_, '\n', left))) {
    bool gotBytes = false;
    if (!fill(gotBytes, left)) return false;
  }
  bytes = std::string_view(buf_ + pos_, len_ - pos_);
  return true;
}

LineReader::Result LineReader::next(std::string_view &line) {
  if (ended_) return Result::End;
  joined_.clear();
  bool any = false; // a byte of this line (a dropped CR included) has been read
  for (;;) {
    if (pos_ == len_) {
      bool gotBytes = false;
      // Nothing is kept here: any unfinished piece is already in joined_.
      if (!fill(gotBytes)) return Result::Failure;
      if (!gotBytes) {
        ended_ = true;
        if (!any) return Result::End;
        line = joined_;
        return Result::Line;
      }
    }
    // Testing any limits this to a line's first byte, even when the line continues in a new block.
    if (!any && buf_[pos_] == kCtrlZ) {
      ended_ = true;
      return Result::End;
    }
    any = true;

    const char *start = buf_ + pos_;
    const char *end = buf_ + len_;
    const auto *lf = static_cast<const char *>(std::memchr(start, '\n', end - start));
    const char *stop = lf ? lf : end;
    pos_ = static_cast<size_t>(stop - buf_) + (lf ? 1 : 0);
    if (lf && joined_.empty()) {
      // The common cases, no CR or only the one before the LF: no copy.
      const auto *cr = static_cast<const char *>(std::memchr(start, '\r', stop - start));
      // "ab", CR, LF gives a view of "ab"; a CR between a and b goes through joined_ instead.
      if (!cr || cr == stop - 1) {
        line = std::string_view(start, (cr ? cr : stop) - start);
        return Result::Line;
      }
    }
    // A line without an end (a source such as a device, or a huge file) must not take
    // all memory: past the limit, or when memory runs out first, the reading fails.
    if (joined_.size() + static_cast<size_t>(stop - start) > kMaxLine) {
      error_ = outOfMemoryCode();
      return Result::Failure;
    }
    try {
      appendWithoutCr(joined_, start, stop);
    } catch (const std::bad_alloc &) {
      // Assigning a new string, unlike clear(), lets go of the large buffer.
      joined_ = std::string();
      error_ = outOfMemoryCode();
      return Result::Failure;
    }
    if (lf) {
      line = joined_;
      return Result::Line;
    }
  }
}

bool LineReader::close() {
  if (file_.close()) return true;
  error_ = file_.error();
  return false;
}
