#include "core/readahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace {

// A stream of `count` pieces "piece 0", "piece 1", ...; an error in place of piece
// `failAt`; how far the making ran ahead of the taking.
struct Stream {
  int count = 0;
  int failAt = -1;
  std::atomic<int> made{0};
  std::atomic<int> taken{0};
  std::atomic<int> mostAhead{0};

  ReadAhead::Make maker() {
    return [this](char *buffer, std::size_t room) -> ReadAhead::Made {
      const int n = made++;
      mostAhead = std::max(mostAhead.load(), n - taken.load());
      if (n == failAt) return {0, 5, false};
      const std::string text = "piece " + std::to_string(n);
      EXPECT_LE(text.size(), room);
      std::memcpy(buffer, text.data(), text.size());
      return {text.size(), 0, n + 1 == count};
    };
  }
};

TEST(ReadAhead, PiecesComeInOrderAndAFewAheadAtMost) {
  Stream stream;
  stream.count = 50;
  ReadAhead pieces(16, 3, stream.maker());
  for (int i = 0; i < stream.count; ++i) {
    const ReadAhead::Piece p = pieces.next();
    ++stream.taken;
    ASSERT_EQ(p.bytes, "piece " + std::to_string(i));
    ASSERT_EQ(p.error, 0);
    ASSERT_EQ(p.last, i + 1 == stream.count);
  }
  EXPECT_LE(stream.mostAhead.load(), 3);
  EXPECT_EQ(stream.made.load(), stream.count);
  // Nothing after the last piece: an empty last one, and no more making.
  const ReadAhead::Piece after = pieces.next();
  EXPECT_TRUE(after.last);
  EXPECT_TRUE(after.bytes.empty());
  EXPECT_EQ(stream.made.load(), stream.count);
}

TEST(ReadAhead, AnErrorEndsTheStreamAfterThePiecesBeforeIt) {
  Stream stream;
  stream.count = 10;
  stream.failAt = 4;
  ReadAhead pieces(16, 2, stream.maker());
  for (int i = 0; i < 4; ++i) ASSERT_EQ(pieces.next().bytes, "piece " + std::to_string(i));
  const ReadAhead::Piece failed = pieces.next();
  EXPECT_EQ(failed.error, 5);
  EXPECT_TRUE(pieces.next().last);
  EXPECT_EQ(stream.made.load(), 5);
}

// Given up part way (a file too large for the pane): the reading stops, and nothing is
// made into a buffer still in use.
TEST(ReadAhead, GivenUpPartWayStopsTheReading) {
  Stream stream;
  stream.count = 1000;
  {
    ReadAhead pieces(16, 3, stream.maker());
    EXPECT_EQ(pieces.next().bytes, "piece 0");
    EXPECT_EQ(pieces.next().bytes, "piece 1");
  }
  EXPECT_LE(stream.made.load(), 5);
}

} // namespace
