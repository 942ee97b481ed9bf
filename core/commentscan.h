// Whether a place in a program lies inside a block comment, found by a quick scan that knows
// what the Java-like colouring knows across lines: "/*" opens a comment ("/**" and "/*!" a
// documentation comment) outside strings, character literals and "//" comments, "*/" closes
// it; strings, characters and "//" comments end with their line. The editor pane colours the
// lines on screen from this state when its colouring from the top has not reached them yet.
#pragma once

#include <cstddef>
#include <string_view>

enum class CommentState { Code, Comment, DocComment };

// The state at `to`, scanning `text` from `from`, where the state is `state` (`from` at the
// start of a line or of the text).
CommentState commentStateAt(std::string_view text, std::size_t from, std::size_t to,
                            CommentState state = CommentState::Code);

// The same state, the text from `from` to `to` cut at line starts into up to `parts` stretches
// of at least `leastPart` bytes, each scanned on a thread of its own from the two states it
// may start in, and the results chained: for a place far into a large text.
CommentState commentStateAtInParts(std::string_view text, std::size_t from, std::size_t to,
                                   CommentState state, unsigned parts,
                                   std::size_t leastPart = std::size_t{4} << 20);
