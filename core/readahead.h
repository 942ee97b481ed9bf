// Pieces of a stream made on a thread of their own, a few ahead of the one that takes them:
// a large program is read from its file and converted while the pane takes in the piece
// before, so the reading's time is not added to the pane's.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

class ReadAhead {
public:
  // Makes the next piece in `buffer` (room for `room` bytes): its length, or a system error
  // number; `last` set on the piece that ends the stream; `source`, the bytes of the source
  // it was made from. Called on the reading thread only, and never again after a last piece
  // or an error.
  struct Made {
    std::size_t length = 0;
    int error = 0;
    bool last = false;
    std::size_t source = 0;
  };
  using Make = std::function<Made(char *buffer, std::size_t room)>;

  // `depth` pieces of `room` bytes are made ahead at most.
  ReadAhead(std::size_t room, std::size_t depth, Make make);
  // Stops the reading thread (at the end of the piece it is making) and waits for it.
  ~ReadAhead();
  ReadAhead(const ReadAhead &) = delete;
  ReadAhead &operator=(const ReadAhead &) = delete;

  struct Piece {
    std::string_view bytes;
    int error = 0;
    bool last = false;
    std::size_t source = 0;
  };
  // The next piece in order, waiting for it; valid until the next call. After a last piece
  // or an error, an empty last piece.
  Piece next();

private:
  void run();

  struct Slot {
    std::unique_ptr<char[]> buffer;
    Made made;
    bool full = false;
  };
  const std::size_t room_;
  Make make_;
  std::vector<Slot> slots_;
  std::size_t taken_ = 0;  // the slots handed out by next()
  bool holding_ = false;   // whether next() handed out a slot that is not free again yet
  bool ended_ = false;     // whether next() handed out a last piece or an error
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
};
