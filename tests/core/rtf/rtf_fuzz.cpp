// libFuzzer target for the RTF reader: any input must be read without a crash, a hang or a
// leak, and give text that is valid UTF-8 with formats in their bounds.
#include "core/rtf/rtfreader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool validUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (n == 9 || i + n >= s.size() + (n ? 0 : 1)) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

void check(const rtf::Document &d) {
  for (const rtf::Paragraph &p : d.paragraphs) {
    if (!validUtf8(p.marker)) std::abort();
    if (p.format.tabStops.size() > 64) std::abort();
    for (const rtf::Run &r : p.runs) {
      if (!validUtf8(r.text) || !validUtf8(r.format.fontName)) std::abort();
      if (r.format.halfPoints < 1 || r.format.halfPoints > 3276) std::abort();
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char *>(data), size);
  check(rtf::readDocument(in));
  check(rtf::readRtf(in)); // the rich-text reader on every input, header or not
  return 0;
}
