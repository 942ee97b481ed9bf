/*
 * Converts a recovery copy to and from its file's bytes, converts its owner to and from a file
 * name, and words the messages about it. Fields are written and read in one fixed order, each
 * carrying its length, so a path or text may itself contain line breaks. Decoding is strict: a
 * field that is missing, renamed or out of order rejects the whole copy. File names are checked by
 * building them again from the parsed parts.
 */
#include "core/recovery/recoverycopy.h"

#include "core/pathparts.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace {

constexpr std::string_view kFormatLine = "ixoed recovery copy 1\n";
constexpr std::string_view kPrefix = "ixoed-";
constexpr std::string_view kDeclined = "-declined-";
constexpr std::string_view kSuffix = ".recovery";

// The length counts only the value, not the newline after it: "path" with "/a/b.ixo" becomes "path
// 8", a newline, the eight bytes and a newline.
void putField(std::string &out, std::string_view name, std::string_view value) {
  out.append(name);
  out += ' ';
  out += std::to_string(value.size());
  out += '\n';
  out.append(value);
  out += '\n';
}

// Reads "<name> <length>\n<bytes>\n" at `*at`.
bool takeField(std::string_view bytes, size_t *at, std::string_view name, std::string_view *value) {
  std::string_view rest = bytes.substr(*at);
  // The space after the name is required, so a longer name that merely starts with this one does
  // not match.
  if (rest.substr(0, name.size()) != name || rest.size() <= name.size() || rest[name.size()] != ' ')
    return false;
  rest.remove_prefix(name.size() + 1);
  size_t length = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), length);
  // The end of the input is tested before *end is read, because a cut-off file may stop right
  // after the digits.
  if (error != std::errc() || end == rest.data() || end == rest.data() + rest.size() || *end != '\n')
    return false;
  const size_t start = static_cast<size_t>(end - bytes.data()) + 1;
  if (start > bytes.size() || bytes.size() - start < length + 1 || bytes[start + length] != '\n')
    return false;
  *value = bytes.substr(start, length);
  *at = start + length + 1;
  // Only a successful read moves *at, leaving it just past the field's closing newline, where the
  // next field begins.
  return true;
}

template <typename Number> bool parseNumber(std::string_view text, Number *number) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *number);
  // The whole text must be the number: "12x" stops early and fails, and a value too large for
  // Number reports an error.
  return error == std::errc() && end == text.data() + text.size();
}

template <typename Number> void putNumber(std::string &out, std::string_view name, Number n) {
  putField(out, name, std::to_string(n));
}

template <typename Number>
bool takeNumber(std::string_view bytes, size_t *at, std::string_view name, Number *n) {
  std::string_view text;
  return takeField(bytes, at, name, &text) && parseNumber(text, n);
}

} // namespace

// The order here must match the order in decodeRecoveryCopy. The head stops after the text's
// length line, so the caller must write exactly that many bytes of text next.
std::string recoveryCopyHead(const RecoveryCopy &copy) {
  std::string out(kFormatLine);
  putField(out, "path", copy.programPath);
  putNumber(out, "written", copy.writtenAt);
  putNumber(out, "file-existed", copy.fileExisted ? 1 : 0);
  putNumber(out, "file-size", copy.fileSize);
  putNumber(out, "file-modified", copy.fileModified);
  return out + "text " + std::to_string(copy.text.size()) + "\n";
}

std::string encodeRecoveryCopy(const RecoveryCopy &copy) {
  return recoveryCopyHead(copy) + copy.text + std::string(kRecoveryCopyTail);
}

std::optional<RecoveryCopy> decodeRecoveryCopy(std::string_view bytes) {
  if (bytes.substr(0, kFormatLine.size()) != kFormatLine) return std::nullopt;
  size_t at = kFormatLine.size();
  RecoveryCopy copy;
  std::string_view path, text;
  int existed = 0;
  // After the text field, at is one past its closing newline, which is also the first byte of
  // kRecoveryCopyTail. Stepping back one therefore compares the complete tail, and since the
  // comparison runs to the end of the input, both a missing tail and extra bytes after it fail.
  if (!takeField(bytes, &at, "path", &path) || !takeNumber(bytes, &at, "written", &copy.writtenAt) ||
      !takeNumber(bytes, &at, "file-existed", &existed) ||
      !takeNumber(bytes, &at, "file-size", &copy.fileSize) ||
      !takeNumber(bytes, &at, "file-modified", &copy.fileModified) ||
      !takeField(bytes, &at, "text", &text) || bytes.substr(at - 1) != kRecoveryCopyTail)
    return std::nullopt;
  // path and text are views into bytes; assigning them to strings lets the result outlive the
  // input.
  copy.programPath = path;
  copy.text = text;
  copy.fileExisted = existed != 0;
  return copy;
}

std::string copyFileName(const CopyName &name) {
  std::string out(kPrefix);
  out += std::to_string(name.owner.process) + "-" + std::to_string(name.owner.started);
  if (name.declinedAt) out += std::string(kDeclined) + std::to_string(*name.declinedAt);
  return out.append(kSuffix);
}

std::optional<CopyName> parseCopyFileName(std::string_view entry) {
  // The strict size test leaves at least one character between prefix and suffix and keeps the two
  // from overlapping.
  if (entry.size() <= kPrefix.size() + kSuffix.size() || entry.substr(0, kPrefix.size()) != kPrefix ||
      entry.substr(entry.size() - kSuffix.size()) != kSuffix)
    return std::nullopt;
  std::string_view middle = entry.substr(kPrefix.size(), entry.size() - kPrefix.size() - kSuffix.size());
  CopyName name;
  // The declined part is cut off first, since it has dashes of its own: "12-34-declined-56" gives
  // declinedAt 56 and leaves "12-34", which splits into process 12 and started 34.
  if (const size_t d = middle.find(kDeclined); d != std::string_view::npos) {
    std::int64_t at = 0;
    if (!parseNumber(middle.substr(d + kDeclined.size()), &at)) return std::nullopt;
    name.declinedAt = at;
    middle = middle.substr(0, d);
  }
  const size_t dash = middle.find('-');
  if (dash == std::string_view::npos || !parseNumber(middle.substr(0, dash), &name.owner.process) ||
      !parseNumber(middle.substr(dash + 1), &name.owner.started))
    return std::nullopt;
  // Only the spelling copyFileName gives (no leading zeros, no signs), so one owner has one name.
  if (copyFileName(name) != entry) return std::nullopt;
  return name;
}

WallTime localWallTime(std::int64_t nanoseconds) {
  const std::time_t seconds = static_cast<std::time_t>(nanoseconds / 1000000000);
  WallTime wall;
  // Called from the GUI thread only.
  if (const std::tm *t = std::localtime(&seconds))
    wall = {t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min};
  return wall;
}

std::string restoreQuestion(std::string_view programPath, const WallTime &ended,
                            bool fileChangedSince) {
  static constexpr const char *kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Keeps the index into kMonths within 0 to 11 whatever the caller passes; a month of 13 reads as
  // Jan.
  const int month = ended.month >= 1 && ended.month <= 12 ? ended.month : 1;
  char when[64];
  std::snprintf(when, sizeof when, "%02d:%02d on %d %s %d", ended.hour, ended.minute, ended.day,
                kMonths[month - 1], ended.year);
  const std::string name = fileNamePart(programPath);
  std::string text = name + " has changes that were not saved when ixoed ended at " + when + ".";
  if (fileChangedSince) text += " " + name + " on disk was changed after that.";
  return text + " Restore them?";
}

std::string recoveryFolderFailureText(std::string_view folder, std::string_view reason) {
  return "Cannot keep a recovery copy of unsaved changes in the folder:\r\n" + std::string(folder) +
         "\r\n" + std::string(reason) +
         ".\r\n\r\nEditing goes on; save your work to keep it.";
}
