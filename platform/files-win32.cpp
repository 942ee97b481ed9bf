/*
 * Does file work through Win32 handles and wide-character names; functions that return an int give
 * 0 or a GetLastError code. Win32FileSystem hands out Win32File objects, which own a handle and
 * remember the times found on opening; its replace then moves a finished file over the target and
 * tidies up after a failed ReplaceFileW. BinaryFile keeps its handle as an integer, with -1 for
 * closed, and reads or writes in sequence. ERROR_BAD_FILE_TYPE and ERROR_CANT_RESOLVE_FILENAME are
 * returned here on purpose and recognised by the classifying functions, so both sides must change
 * together.
 */
#include "platform/files.h"
#include "platform/filesystem.h"

#include "platform/widetext-win32.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// BinaryFile stores its handle as an integer; -1 converts to INVALID_HANDLE_VALUE.
HANDLE handleOf(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// Must be called straight after the call that failed, since a later API call, CloseHandle
// included, can replace the code.
int lastError() { return static_cast<int>(GetLastError()); }

// For a link these are the attributes of the link itself, not of the file it leads to.
DWORD attributesOf(const std::string &path) { return GetFileAttributesW(wideText(path).c_str()); }

int writeAll(HANDLE h, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // WriteFile counts in 32 bits, so a larger size would be cut by the cast. With this cap, 2.5
    // GiB goes out as 1 GiB, 1 GiB and 0.5 GiB.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr)) return lastError();
    done += written;
  }
  return 0;
}

// Appends from the handle's current position. A successful read of 0 bytes marks the end of the
// file; what was read before a failure stays in out.
int readAll(HANDLE h, std::string *out) {
  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(h, chunk, sizeof chunk, &got, nullptr)) return lastError();
    if (got == 0) return 0;
    out->append(chunk, got);
  }
}

std::int64_t nanoseconds(const FILETIME &t) {
  // 100-nanosecond steps.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 100;
}

// GetFileInformationByHandle: the volume and the file index stand for device and inode.
void identityOfHandle(HANDLE h, FileIdentity *id) {
  BY_HANDLE_FILE_INFORMATION info{};
  // A failed query leaves id as it came, so after fileIdentity has reset it, exists stays false.
  if (!GetFileInformationByHandle(h, &info)) return;
  id->exists = true;
  id->device = info.dwVolumeSerialNumber;
  id->inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  id->size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  id->modified = nanoseconds(info.ftLastWriteTime);
}

// Access 0 asks for information only, so a file that others hold open can still be looked at.
// FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder. Links are followed.
HANDLE openForLooking(const std::string &path) {
  return CreateFileW(wideText(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The position may lie beyond the end of the file; resize uses that to make a file longer.
bool moveTo(HANDLE h, std::uint64_t at) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(at);
  return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) != 0;
}

// The pattern for FindFirstFileW of the names in `folder` that match `names`.
std::wstring inFolder(const std::string &folder, const wchar_t *names) {
  // An empty folder means the current one, so the pattern stands alone.
  if (folder.empty()) return names;
  const char last = folder.back();
  // "C:\a" with "*" gives "C:\a\*". Nothing is put after "C:", because "C:*" means the drive's
  // current folder while "C:\*" means its root.
  return wideText(folder) + (last == '\\' || last == '/' || last == ':' ? L"" : L"\\") + names;
}

// The names in `folder` that match `pattern`, for each its attributes and last write.
template <typename Each> void eachEntry(const std::string &folder, const wchar_t *pattern, Each each) {
  WIN32_FIND_DATAW found{};
  const HANDLE h = FindFirstFileW(inFolder(folder, pattern).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") each(name, found);
  } while (FindNextFileW(h, &found));
  FindClose(h);
}

// Keeps the separator: "C:\a\b.txt" gives "C:\a\", "C:b.txt" gives "C:" and "b.txt" gives an empty
// string. inFolder can therefore put a name straight behind the result.
std::string folderOf(const std::string &path) {
  const size_t at = path.find_last_of("\\/:");
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

// Owns the handle from construction to close. The constructor reads the file's times before
// anything is written through the object, and timesKnown_ records whether that worked, so that
// putBackTimes never sets times that were not read.
class Win32File : public OpenedFile {
public:
  explicit Win32File(HANDLE h) : h_(h) { timesKnown_ = GetFileTime(h, &created_, &accessed_, &written_) != 0; }
  ~Win32File() override { close(); }
  // The leading :: picks the free function; the bare name would find this member. Reading starts
  // at the handle's position, which writeAt and resize move.
  int readAll(std::string *bytes) override { return ::readAll(h_, bytes); }
  int writeAt(std::uint64_t at, std::string_view bytes, std::size_t *done) override {
    *done = 0;
    // WriteFile goes on from the handle's position, so one move is enough for all the chunks.
    // After a failure, done tells how many bytes were written.
    if (!moveTo(h_, at)) return lastError();
    while (*done < bytes.size()) {
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - *done, 1u << 30));
      DWORD written = 0;
      if (!WriteFile(h_, bytes.data() + *done, chunk, &written, nullptr)) return lastError();
      *done += written;
    }
    return 0;
  }
  int size(std::uint64_t *size) override {
    LARGE_INTEGER n{};
    if (!GetFileSizeEx(h_, &n)) return lastError();
    *size = static_cast<std::uint64_t>(n.QuadPart);
    return 0;
  }
  int resize(std::uint64_t size) override {
    // SetEndOfFile cuts or extends the file at the current position, so the handle has to be moved
    // first. If the move fails, the size is left alone and the move's error is returned.
    return moveTo(h_, size) && SetEndOfFile(h_) ? 0 : lastError();
  }
  int flush() override { return FlushFileBuffers(h_) ? 0 : lastError(); }
  // ReplaceFileW keeps the old file's security and attributes.
  int takeOwnerOf(const FileFacts &) override { return 0; }
  // Nothing to do for a replaced file, for the reason given above; a new file has its attributes
  // from its creation.
  int takeModeOf(const FileFacts *) override { return 0; }
  int putBackTimes() override {
    // Times that could not be read count as success, and the file keeps the ones it has. This
    // belongs after the last write.
    return !timesKnown_ || SetFileTime(h_, &created_, &accessed_, &written_) ? 0 : lastError();
  }
  int identity(FileIdentity *id) override {
    identityOfHandle(h_, id);
    return id->exists ? 0 : lastError();
  }
  int close() override {
    // A second close returns 0. h_ is cleared before CloseHandle, so the destructor cannot close a
    // handle value that has since been reused.
    if (h_ == INVALID_HANDLE_VALUE) return 0;
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) ? 0 : lastError();
  }

private:
  HANDLE h_;
  bool timesKnown_ = false;
  FILETIME created_{}, accessed_{}, written_{};
};

class Win32FileSystem : public FileSystem {
public:
  int facts(const std::string &path, FileFacts *facts) override { return fileFacts(path, facts); }
  int identity(const std::string &path, FileIdentity *id) override { return fileIdentity(path, id); }
  std::string realPath(const std::string &path) override { return realFilePath(path); }
  // CREATE_NEW; the folder's inherited security decides who may read it, as for every new
  // file there.
  int createNew(const std::string &path, std::unique_ptr<OpenedFile> *file) override {
    // The share mode of 0 keeps everyone else from opening the file while it is being filled. It
    // also blocks a rename, so the object must be closed before replace is called on this name.
    const HANDLE h = CreateFileW(wideText(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return lastError();
    *file = std::make_unique<Win32File>(h);
    return 0;
  }
  // Written through the file's own handle, so links, attributes and security stay.
  int openToRewrite(const std::string &path, std::unique_ptr<OpenedFile> *file) override {
    // Others may go on reading but not writing. If a program already has the file open for
    // writing, this fails with ERROR_SHARING_VIOLATION, which kindOf reports as Busy.
    const HANDLE h = CreateFileW(wideText(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return lastError();
    // A name can also open a device, such as NUL; that is refused with the code that kindOf maps
    // to NotRegular.
    if (GetFileType(h) != FILE_TYPE_DISK) {
      CloseHandle(h);
      return ERROR_BAD_FILE_TYPE;
    }
    *file = std::make_unique<Win32File>(h);
    return 0;
  }
  // ReplaceFileW (which keeps the old file's attributes and security) or, for a new file,
  // MoveFileExW.
  int replace(const std::string &from, const std::string &to, bool toExists) override {
    const std::wstring target = wideText(to), replacement = wideText(from);
    // Without MOVEFILE_REPLACE_EXISTING the move fails if a file has appeared under the target
    // name in the meantime, so that file is not overwritten.
    if (!toExists)
      return MoveFileExW(replacement.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) ? 0 : lastError();
    // ReplaceFileW may move the old file aside to a temporary file of its own ("rf*.tmp", made
    // by GetTempFileNameW) and leave that behind when it fails: what it made is removed again.
    const std::string folder = folderOf(to);
    // Lists the matching names present before the attempt, so that the clean-up can tell them from
    // names that appeared during it.
    std::vector<std::wstring> before;
    eachEntry(folder, L"rf*.tmp", [&](const std::wstring &name, const WIN32_FIND_DATAW &) { before.push_back(name); });
    // The flag lets the replacement go ahead even when attributes or access rights of the old file
    // cannot be merged into the new one.
    if (ReplaceFileW(target.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr))
      return 0;
    // Taken at once, before the calls below can replace the code. If the second move fails too,
    // the caller still gets the error of ReplaceFileW.
    int e = lastError();
    // The old file is gone and the new one still under its own name: moved into place.
    if (e == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
        MoveFileExW(replacement.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
      return 0;
    eachEntry(folder, L"rf*.tmp", [&](const std::wstring &name, const WIN32_FIND_DATAW &found) {
      // Only files that are both empty and new since the listing are deleted. A file with content
      // may be the old file moved aside, and so it stays.
      const bool empty = found.nFileSizeHigh == 0 && found.nFileSizeLow == 0;
      if (empty && std::find(before.begin(), before.end(), name) == before.end())
        DeleteFileW(inFolder(folder, name.c_str()).c_str());
    });
    return e;
  }
  int remove(const std::string &path) override { return DeleteFileW(wideText(path).c_str()) ? 0 : lastError(); }
  // MoveFileExW writes through; CreateFileW's names need no flush of their folder.
  void flushFolder(const std::string &) override {}
  void makePrivateFolder(const std::string &folder) override {
    // Starting at 3 passes the root: "C:\a\b" makes "C:\a" here and the whole path below. For a
    // folder already there the call fails, which is ignored.
    for (size_t at = folder.find_first_of("\\/", 3); at != std::string::npos;
         at = folder.find_first_of("\\/", at + 1))
      CreateDirectoryW(wideText(folder.substr(0, at)).c_str(), nullptr);
    // Without a security descriptor the folder takes its access rights from its parent.
    CreateDirectoryW(wideText(folder).c_str(), nullptr);
  }
  std::vector<std::string> entries(const std::string &folder) override { return folderEntries(folder); }
  // The owner is not looked at: the folder's security keeps others' files apart.
  void removeLeftover(const std::string &path) override {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wideText(path).c_str(), GetFileExInfoStandard, &data)) return;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // Folders and reparse points, links among them, are left alone.
    const DWORD kinds = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if ((data.dwFileAttributes & kinds) == 0 &&
        nanoseconds(data.ftLastWriteTime) < nanoseconds(now) - 60'000'000'000LL)
      DeleteFileW(wideText(path).c_str());
  }
  SaveErrorKind kindOf(int error) const override {
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return SaveErrorKind::Exists;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return SaveErrorKind::Denied;
    case ERROR_FILENAME_EXCED_RANGE: return SaveErrorKind::NameTooLong;
    case ERROR_BAD_FILE_TYPE: return SaveErrorKind::NotRegular;
    // These two come from another program's open handle or lock and can pass, so they are kept
    // apart from Denied.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    // ReplaceFileW's own word for an old file that another program holds open.
    case ERROR_UNABLE_TO_REMOVE_REPLACED: return SaveErrorKind::Busy;
    default: return SaveErrorKind::Other;
    }
  }
  // Windows also answers ERROR_ACCESS_DENIED for a file that is about to be deleted but still open
  // somewhere, so a denial may pass after a wait.
  bool deniedMayBeBusy() const override { return true; }
  void pause(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }
};

} // namespace

FileSystem &realFileSystem() {
  // Made on first use and shared by all callers; it holds no state of its own.
  static Win32FileSystem files;
  return files;
}

BinaryFile::~BinaryFile() { close(); }

// CreateFileW; the share modes let others read, as the C library's fopen does.
int BinaryFile::open(const std::string &path, Mode mode) {
  // An object that is opened again lets go of its earlier handle first; an error from that close
  // is dropped.
  close();
  const std::wstring name = wideText(path);
  HANDLE h = INVALID_HANDLE_VALUE;
  switch (mode) {
  case Mode::Read:
    // Sharing for writing lets this open succeed while another program has the file open for
    // writing.
    h = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    break;
  case Mode::Write:
    // CREATE_ALWAYS empties a file already there. A second writer is turned away with a sharing
    // violation while this handle is open.
    h = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    break;
  case Mode::WriteNew:
    // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, so nothing is overwritten.
    h = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    break;
  case Mode::WriteNotThroughLink: {
    // Opened as itself, never through a link in its place; emptied once known to be no link.
    h = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) break;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(h, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      CloseHandle(h);
      // Chosen so that isLinkRefusal recognises the refusal. handle_ has not been set yet, so each
      // early return here closes h itself.
      return ERROR_CANT_RESOLVE_FILENAME;
    }
    if (GetFileType(h) != FILE_TYPE_DISK) {
      CloseHandle(h);
      return ERROR_BAD_FILE_TYPE;
    }
    // The handle is still at position 0 after opening, so this empties the file. OPEN_ALWAYS has
    // kept the content until now, so a refusal above leaves it intact.
    if (!SetEndOfFile(h)) {
      // Saved first, because CloseHandle can replace the code.
      const int e = lastError();
      CloseHandle(h);
      return e;
    }
    break;
  }
  }
  // Reached with an invalid handle only when a CreateFileW above failed, and no other API call has
  // come between.
  if (h == INVALID_HANDLE_VALUE) return lastError();
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return 0;
}

int BinaryFile::read(char *buffer, std::size_t size, std::size_t *got) {
  DWORD n = 0;
  *got = 0;
  // ReadFile counts in 32 bits, so a larger request is capped at 1 GiB. The caller has to go by
  // got and call again for the rest; got at 0 with a result of 0 means the end of the file.
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!ReadFile(handleOf(handle_), buffer, want, &n, nullptr)) return lastError();
  *got = n;
  return 0;
}

// The leading :: picks the free function, which splits large writes; the bare name would find this
// member.
int BinaryFile::writeAll(std::string_view bytes) { return ::writeAll(handleOf(handle_), bytes); }

std::uint64_t BinaryFile::size() const {
  LARGE_INTEGER size{};
  // 0 also stands for a closed object or a failed query, so it does not prove that the file is
  // empty.
  if (handle_ == -1 || !GetFileSizeEx(handleOf(handle_), &size)) return 0;
  return static_cast<std::uint64_t>(size.QuadPart);
}

int BinaryFile::close() {
  if (handle_ == -1) return 0;
  const HANDLE h = handleOf(handle_);
  // Cleared before closing, so that a later close, the destructor's included, finds nothing left
  // to do.
  handle_ = -1;
  return CloseHandle(h) ? 0 : lastError();
}

// CreateDirectoryW.
int makeFolder(const std::string &path) {
  if (CreateDirectoryW(wideText(path).c_str(), nullptr)) return 0;
  const int e = lastError();
  // A folder already there counts as made, while a file of that name keeps the error. The code was
  // saved first because isFolder makes an API call of its own.
  return e == ERROR_ALREADY_EXISTS && isFolder(path) ? 0 : e;
}

// FormatMessageW in the user's language.
std::string systemErrorText(int error) {
  wchar_t *buffer = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function wants the address of a pointer in the place
  // of the buffer, hence the cast; the text it allocates is released with LocalFree.
  // FORMAT_MESSAGE_IGNORE_INSERTS leaves marks such as %1 as they are, since there are no
  // arguments to fill them.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
  // A code without a system text gives, for 12345, "Error 12345".
  std::wstring text = n && buffer ? std::wstring(buffer, n) : L"Error " + std::to_wstring(error);
  if (buffer) LocalFree(buffer);
  // System texts end in a full stop and a line break; both go, so that the text can stand inside a
  // longer message.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                           text.back() == L'.'))
    text.pop_back();
  return utf8Text(text);
}

bool isFolder(const std::string &path) {
  const DWORD a = attributesOf(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// SetCurrentDirectoryW.
int changeFolder(const std::string &path) {
  return SetCurrentDirectoryW(wideText(path).c_str()) ? 0 : lastError();
}

// GetCurrentDirectoryW.
std::string currentFolder() {
  // The first call gives the length with the terminator, the second without it: for "C:\ab" 6 and
  // then 5. The resize to the second length drops the terminator.
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return {};
  std::wstring folder(n, L'\0');
  const DWORD used = GetCurrentDirectoryW(n, folder.data());
  folder.resize(used);
  return utf8Text(folder);
}

// BinaryFile::open returns this code when it finds a link in the file's place.
bool isLinkRefusal(int error) { return error == ERROR_CANT_RESOLVE_FILENAME; }

bool isNotRegularRefusal(int error) { return error == ERROR_BAD_FILE_TYPE; }

int accessDeniedError() { return ERROR_ACCESS_DENIED; }

FileErrorKind fileErrorKind(int error) {
  switch (error) {
  case ERROR_FILE_NOT_FOUND: return FileErrorKind::FileNotFound;
  case ERROR_PATH_NOT_FOUND: return FileErrorKind::PathNotFound;
  case ERROR_TOO_MANY_OPEN_FILES: return FileErrorKind::TooManyOpenFiles;
  case ERROR_ACCESS_DENIED: return FileErrorKind::AccessDenied;
  // Both codes mean a full disk; which one arrives depends on the call that failed.
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL: return FileErrorKind::DiskFull;
  default: return FileErrorKind::Other;
  }
}

// Nothing to do: Windows has no file-size limit signal.
void ignoreFileSizeLimitSignal() {}

// GetFinalPathNameByHandleW: the file a path names, through links.
std::string realFilePath(const std::string &path) {
  const HANDLE h = CreateFileW(wideText(path).c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // A path that cannot be opened, a missing file included, comes back unchanged.
  if (h == INVALID_HANDLE_VALUE) return path;
  std::wstring name(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(h, name.data(), static_cast<DWORD>(name.size()), 0);
  // When the buffer is too small, the result is the length needed with the terminator; when it
  // fits, the length without it. So n at or above the size means one more try with a larger
  // buffer.
  if (n >= name.size()) {
    name.resize(n);
    n = GetFinalPathNameByHandleW(h, name.data(), static_cast<DWORD>(name.size()), 0);
  }
  CloseHandle(h);
  // If the second try fails or the name has grown again, the path comes back unchanged.
  if (n == 0 || n >= name.size()) return path;
  // The share prefix is tested before the plain one because it begins with the same four
  // characters.
  name.resize(n);
  // "\\?\C:\x" to "C:\x"; a share ("\\?\UNC\server\x") to "\\server\x".
  if (name.starts_with(L"\\\\?\\UNC\\")) name = L"\\\\" + name.substr(8);
  else if (name.starts_with(L"\\\\?\\")) name = name.substr(4);
  return utf8Text(name);
}

// GetFileAttributesW and GetFileInformationByHandle: the read-only attribute stands for the
// missing write bits, and the link count for the hard links.
int fileFacts(const std::string &path, FileFacts *facts) {
  *facts = FileFacts{};
  const DWORD a = attributesOf(path);
  if (a == INVALID_FILE_ATTRIBUTES) {
    const int e = lastError();
    // A missing file is an answer, not an error: the result is 0 and exists stays false. A missing
    // folder on the way gives ERROR_PATH_NOT_FOUND, which is returned.
    return e == ERROR_FILE_NOT_FOUND ? 0 : e;
  }
  facts->exists = true;
  facts->regular = (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
  facts->anyWriteBit = (a & FILE_ATTRIBUTE_READONLY) == 0;
  facts->writable = facts->anyWriteBit;
  const HANDLE h = CreateFileW(wideText(path).c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // If the file cannot be opened, linked keeps its default and the other facts still hold.
  if (h != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(h, &info)) facts->linked = info.nNumberOfLinks > 1;
    CloseHandle(h);
  }
  return 0;
}

int fileIdentity(const std::string &path, FileIdentity *id) {
  *id = FileIdentity{};
  const DWORD a = attributesOf(path);
  if (a == INVALID_FILE_ATTRIBUTES) {
    const int e = lastError();
    // Here a missing folder on the way counts as absence too.
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? 0 : e;
  }
  id->isLink = (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  id->resolved = realFilePath(path);
  const HANDLE h = openForLooking(path);
  if (h == INVALID_HANDLE_VALUE) {
    const int e = lastError();
    // For a link that leads nowhere the attributes were found but the open fails: the result is 0
    // with isLink set and exists false.
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? 0 : e;
  }
  identityOfHandle(h, id);
  CloseHandle(h);
  return 0;
}

// CreateFileW for reading; GetFileType and the attributes on the handle tell a regular file.
RegularRead readRegularFile(const std::string &path, std::uint64_t limit, std::string *bytes,
                            int *error) {
  bytes->clear();
  *error = 0;
  // Opened without FILE_FLAG_BACKUP_SEMANTICS, a folder would fail with an access error; asking
  // first gives NotRegular instead.
  if (isFolder(path)) return RegularRead::NotRegular;
  const HANDLE h = CreateFileW(wideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *error = lastError();
    return RegularRead::Failed;
  }
  RegularRead result = RegularRead::Read;
  LARGE_INTEGER size{};
  if (GetFileType(h) != FILE_TYPE_DISK) {
    result = RegularRead::NotRegular;
  } else if (!GetFileSizeEx(h, &size)) {
    *error = lastError();
    result = RegularRead::Failed;
  } else if (static_cast<std::uint64_t>(size.QuadPart) > limit) {
    result = RegularRead::TooLarge;
  } else {
    char chunk[65536];
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(h, chunk, sizeof chunk, &got, nullptr)) {
        *error = lastError();
        result = RegularRead::Failed;
        break;
      }
      if (got == 0) break;
      // A file that grows while it is read still stops at the limit; one of exactly limit bytes is
      // accepted.
      if (bytes->size() + got > limit) {
        result = RegularRead::TooLarge;
        break;
      }
      bytes->append(chunk, got);
    }
  }
  CloseHandle(h);
  // Gives the caller no partial content: bytes is empty unless the result is Read.
  if (result != RegularRead::Read) bytes->clear();
  return result;
}

bool isRegularFile(const std::string &path) {
  const DWORD a = attributesOf(path);
  // Whatever exists and is no folder counts, going by attributes alone; readRegularFile also
  // checks the type of the open handle.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::uint64_t fileSize(const std::string &path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // A missing file gives 0, just as an empty one does.
  if (!GetFileAttributesExW(wideText(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A link counts as present even if its target is missing, because the attributes are the link's
// own.
bool pathExists(const std::string &path) { return attributesOf(path) != INVALID_FILE_ATTRIBUTES; }

// FindFirstFileW, FindNextFileW.
std::vector<std::string> folderEntries(const std::string &folder) {
  std::vector<std::string> names;
  // A folder that cannot be listed gives the same empty list as an empty one. Each name is turned
  // into UTF-8, the form the other functions take paths in.
  eachEntry(folder, L"*", [&](const std::wstring &name, const WIN32_FIND_DATAW &) { names.push_back(utf8Text(name)); });
  return names;
}
