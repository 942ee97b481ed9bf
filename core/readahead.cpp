/*
 * Runs a ring of buffers between one producer thread and the caller of next(). Both sides walk the
 * slots in the same order, so pieces arrive in the order made. The full flag, guarded by mutex_,
 * says who owns a slot.
 */
#include "core/readahead.h"

#include <utility>

ReadAhead::ReadAhead(std::size_t room, std::size_t depth, Make make)
    : room_(room), make_(std::move(make)), slots_(depth < 2 ? 2 : depth) {
  // The buffers must exist before the thread starts, since run() uses them at once.
  for (Slot &s : slots_) s.buffer.reset(new char[room_]);
  thread_ = std::thread([this] { run(); });
}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ReadAhead::run() {
  for (std::size_t made = 0;; ++made) {
    Slot &slot = slots_[made % slots_.size()];
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // A full slot is still unread or in the caller's hands, so overwriting it would corrupt that
      // piece.
      changed_.wait(lock, [&] { return stop_ || !slot.full; });
      if (stop_) return;
    }
    // The slot is this thread's until it is marked full.
    const Made m = make_(slot.buffer.get(), room_);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      slot.made = m;
      slot.full = true;
    }
    changed_.notify_all();
    if (m.error != 0 || m.last) return;
  }
}

ReadAhead::Piece ReadAhead::next() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (holding_) {
    // The piece handed out before is done with: its slot may be made again.
    slots_[(taken_ - 1) % slots_.size()].full = false;
    holding_ = false;
    changed_.notify_all();
  }
  if (ended_) return {{}, 0, true};
  Slot &slot = slots_[taken_ % slots_.size()];
  changed_.wait(lock, [&] { return slot.full; });
  ++taken_;
  holding_ = true;
  // Once this is set, later calls return early instead of waiting for a slot nobody will fill.
  ended_ = slot.made.error != 0 || slot.made.last;
  return {{slot.buffer.get(), slot.made.length}, slot.made.error, slot.made.last, slot.made.source};
}
