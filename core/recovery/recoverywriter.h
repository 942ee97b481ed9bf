// Writes the recovery copy away from the thread that edits: the editor hands over the pane's
// text as it is (UTF-8, a copy of its buffer) and goes on; a thread of the writer's own
// converts it into the bytes Save would write and writes the copy. Only the newest text
// waiting is written: texts handed over while a write is under way replace each other.
#pragma once

#include "core/plaintext.h"
#include "core/recovery/recoveryfolder.h"

#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

struct RecoverySnapshot {
  std::string programPath;
  // The pane's UTF-8 text, `size` bytes: a buffer the pane fills, made without first being
  // filled with zeros (a large program's copy is made in the thread that takes the keys).
  std::unique_ptr<char[]> utf8;
  std::size_t size = 0;
  // The buffer's own size (at least size).
  std::size_t capacity = 0;
  LineBreakStyle style = LineBreakStyle::CrLf;

  std::string_view paneUtf8() const { return {utf8.get(), size}; }
  static RecoverySnapshot of(std::string programPath, std::string_view paneUtf8,
                             LineBreakStyle style);
};

class RecoveryWriter {
public:
  // `onFailure` gets the system error and the folder or file that failed, called on the
  // writer's thread. `clock` gives nanoseconds since 1970.
  RecoveryWriter(RecoveryFolder &folder, std::function<void(int, const std::string &)> onFailure,
                 std::function<std::int64_t()> clock);
  ~RecoveryWriter();
  RecoveryWriter(const RecoveryWriter &) = delete;
  RecoveryWriter &operator=(const RecoveryWriter &) = delete;

  // Queues the text for writing and returns at once.
  void post(RecoverySnapshot snapshot);
  // Writes the text before it returns (a write under way finishes first). Returns 0 or the
  // system error.
  int writeNow(RecoverySnapshot snapshot);
  // Drops a text waiting, lets a write under way finish, and removes the copy: nothing the
  // writer does afterwards brings the old text back.
  void remove();
  // Waits until nothing is waiting or being written.
  void waitUntilIdle();
  // A buffer of at least `size` bytes for the next text, `*capacity` its size: the one the
  // last text written was in when it is large enough, so the memory is the process's already
  // (new memory costs the thread that takes the keys several times the copy itself).
  std::unique_ptr<char[]> buffer(std::size_t size, std::size_t *capacity);

private:
  void run();
  // With the file lock held.
  int write(const RecoverySnapshot &snapshot);
  // Keeps the buffer of a text written for the next one.
  void recycle(RecoverySnapshot &snapshot);

  RecoveryFolder &folder_;
  std::function<void(int, const std::string &)> onFailure_;
  std::function<std::int64_t()> clock_;
  std::mutex mutex_;
  // Held while a copy is written or removed: one file operation at a time.
  std::mutex fileMutex_;
  std::condition_variable changed_;
  std::optional<RecoverySnapshot> waiting_;
  std::unique_ptr<char[]> spare_;
  std::size_t spareCapacity_ = 0;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};
