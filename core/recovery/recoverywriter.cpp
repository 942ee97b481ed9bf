/*
 * Writes recovery copies one at a time, on a background thread or directly in the caller's. post()
 * leaves a snapshot in waiting_; run() takes it through write() to the folder, and recycle() keeps
 * its buffer for buffer() to hand out again. Where both locks are held, fileMutex_ is taken before
 * mutex_.
 */
#include "core/recovery/recoverywriter.h"

#include "core/programfile.h"
#include "platform/files.h"
#include "platform/processes.h"

#include <cstring>

RecoverySnapshot RecoverySnapshot::of(std::string programPath, std::string_view paneUtf8,
                                      LineBreakStyle style) {
  RecoverySnapshot s{std::move(programPath), std::make_unique<char[]>(paneUtf8.size()),
                     paneUtf8.size(), paneUtf8.size(), style};
  std::memcpy(s.utf8.get(), paneUtf8.data(), paneUtf8.size());
  return s;
}

// thread_ is declared last, so run() starts only once the locks and flags it uses exist.
RecoveryWriter::RecoveryWriter(RecoveryFolder &folder,
                               std::function<void(int, const std::string &)> onFailure,
                               std::function<std::int64_t()> clock)
    : folder_(folder), onFailure_(std::move(onFailure)), clock_(std::move(clock)),
      thread_([this] { run(); }) {}

// A waiting text is not dropped: run() tests waiting_ before it leaves, so join() returns after
// that text's write.
RecoveryWriter::~RecoveryWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void RecoveryWriter::post(RecoverySnapshot snapshot) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = std::move(snapshot);
  }
  changed_.notify_all();
}

int RecoveryWriter::writeNow(RecoverySnapshot snapshot) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An older text still waiting would otherwise be written after this one and replace it.
    waiting_.reset();
  }
  std::lock_guard<std::mutex> file(fileMutex_);
  const int e = write(snapshot);
  recycle(snapshot);
  return e;
}

std::unique_ptr<char[]> RecoveryWriter::buffer(std::size_t size, std::size_t *capacity) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (spare_ && spareCapacity_ >= size) {
      *capacity = spareCapacity_;
      return std::move(spare_);
    }
  }
  // Room for some typing before a larger one is needed.
  *capacity = size + size / 16 + 4096;
  // A size of 16000 gives 16000 + 1000 + 4096 = 21096 bytes.
  return std::unique_ptr<char[]>(new char[*capacity]);
}

void RecoveryWriter::recycle(RecoverySnapshot &snapshot) {
  std::lock_guard<std::mutex> lock(mutex_);
  // buffer() empties spare_ but leaves spareCapacity_ as it was, hence the second test.
  if (snapshot.capacity >= spareCapacity_ || !spare_) {
    spare_ = std::move(snapshot.utf8);
    spareCapacity_ = snapshot.capacity;
  }
}

void RecoveryWriter::remove() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.reset();
    // Nothing to copy for a while: the memory goes back.
    spare_.reset();
    spareCapacity_ = 0;
  }
  std::lock_guard<std::mutex> file(fileMutex_);
  folder_.removeOwn();
}

void RecoveryWriter::waitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

int RecoveryWriter::write(const RecoverySnapshot &snapshot) {
  RecoveryCopy copy;
  copy.programPath = snapshot.programPath;
  copy.text = fileFromPaneUtf8(snapshot.paneUtf8(), snapshot.style);
  copy.writtenAt = clock_();
  FileIdentity file;
  fileIdentity(snapshot.programPath, &file);
  copy.fileExisted = file.exists;
  copy.fileSize = file.size;
  copy.fileModified = file.modified;
  std::string failed;
  const int e = folder_.writeOwn(copy, &failed);
  // Runs with fileMutex_ held, so the callback must not call writeNow() or remove().
  if (e && onFailure_) onFailure_(e, failed);
  return e;
}

void RecoveryWriter::run() {
  lowerThreadPriority();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || waiting_; });
    if (!waiting_) return;
    // The file lock first, then the text: a remove() meanwhile drops it.
    busy_ = true;
    // Waiting for fileMutex_ with mutex_ held could deadlock with writeNow(), whose recycle()
    // locks them the other way round.
    lock.unlock();
    {
      std::lock_guard<std::mutex> file(fileMutex_);
      std::optional<RecoverySnapshot> snapshot;
      {
        std::lock_guard<std::mutex> again(mutex_);
        // The swap empties waiting_; a moved-from optional would still hold a value and start
        // another write.
        snapshot.swap(waiting_);
      }
      if (snapshot) {
        write(*snapshot);
        recycle(*snapshot);
      }
    }
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}
