// The page splice: copies a run page line by line and puts a program's lines into every
// textarea of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Parameters {
  std::string page;   // the html page to copy
  std::string source; // the file whose lines go into each textarea
  std::string output; // the page to write
};

// How a step ended: the run goes on only after Done.
struct Outcome {
  enum class Kind { Done, Message, IoFailure };
  Kind kind = Kind::Done;
  std::string message;      // Message: the text to show before the Enter prompt
  int ioCode = 0;           // IoFailure: its failure code (see iofailure.h)
  std::uintptr_t where = 0; // IoFailure: the code location that met it

  static Outcome done() { return {}; }
  static Outcome stop(std::string text) { return {Kind::Message, std::move(text), 0, 0}; }
  static Outcome ioFailure(int code, std::uintptr_t where) { return {Kind::IoFailure, {}, code, where}; }
};

// Checks the parameters in order (count, output named as the page, page missing) and
// fills `parameters` when they pass. A page that is not a regular file (a folder, a FIFO,
// a device) counts as missing. Opens and creates nothing.
Outcome checkParameters(const std::vector<std::string> &args, Parameters &parameters);

// Copies the page into the output, lines ended by CR LF; after each line holding
// "<textarea" (with every "</textarea>" taken out of it) come the source's lines, escaped
// for html, and a "</textarea>" line. An output that is the page or the source, in any
// spelling, is refused before anything is emptied; a source that is not a regular file
// counts as missing. When it stops early (a failure, a line past the length limit, memory
// running out), every line copied so far has been written out.
Outcome copyPage(const Parameters &parameters);
