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
