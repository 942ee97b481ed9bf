// The measuring half of bench/editor/open_ready: one start of the editor on one program under
// an X server, with the times taken from the server's own damage reports of the window, not
// from polling for it.
//
//   open_ready_probe programs DIR
//     writes the benchmark's programs into DIR (one source for their text: mixedprogram.h).
//   open_ready_probe calibrate EDITOR HOME MASKS
//   open_ready_probe measure EDITOR HOME MASKS
//     start EDITOR in HOME/run on p.ixo, give it Ctrl+End and then kKeys keys ("w"). Calibrate
//     lets it go quiet before each key and keeps, for each key, the pixels that change when it
//     is drawn and stay so after the keys that follow (the caret's blinking left out) in MASKS.
//     Measure types Ctrl+End and the first key as soon as the window is mapped and the others
//     at 100 ms steps after the first one shows, takes a key as shown when 90 % of its pixels
//     are as in the calibration, and prints one line:
//       window-s ready-s key-median-ms key-max-ms busy-until-s processor-s peak-kB
//     window: the window mapped; ready: the first key on the screen (all from the start);
//     key: the time from sending each later key to its showing; busy until: the last time the
//     editor's window thread used the processor before half a second without (from
//     /proc/PID/task/PID/stat); processor: that thread's user and system time by then; peak:
//     the process's VmHWM.
#include "bench/support/mixedprogram.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kKeys = 6;
constexpr double kLaterKeyStep = 0.1;  // seconds between the later keys
constexpr double kQuiet = 0.5;         // seconds without processor use that count as idle
constexpr double kGiveUp = 120;        // seconds: a case that takes longer fails

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

pid_t editorPid = 0;

[[noreturn]] void fail(const std::string &why) {
  std::fprintf(stderr, "open_ready_probe: %s\n", why.c_str());
  if (editorPid > 0) {
    kill(editorPid, SIGKILL);
    waitpid(editorPid, nullptr, 0);
  }
  std::exit(1);
}

// ---- the programs ----

void writeFile(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) fail("cannot write " + path);
}

std::string numbered(int i) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%07d", i);
  return digits;
}

void writePrograms(const std::string &dir) {
  constexpr int kLines = 1000000;
  const QByteArray mix = bench::mixedProgram(kLines);
  writeFile(dir + "/empty.ixo", "");
  writeFile(dir + "/mix.ixo", std::string(mix.constData(), static_cast<size_t>(mix.size())));
  std::string comments, trailing, blocks, strings;
  for (int i = 1; i <= kLines; ++i)  // Windows-1252: curly quotes and an e acute
    comments += "// " + numbered(i) + " \x93quote\x94 caf\xe9 x = y + 1; s=\"t\"; abcdef\r\n";
  for (int i = 1; i <= kLines; ++i)  // code and a line comment after it (60 bytes)
    trailing += "    total = total + count(x, " + numbered(i) + "); // \x93note\x94 caf\xe9 here\r\n";
  for (int i = 0; i < kLines; ++i) {
    const int inBlock = i % 1000;
    if (inBlock == 0) blocks += "/* block " + numbered(i) + " of a thousand lines\r\n";
    else if (inBlock == 999) blocks += "   end of the block */ x = y + 1;\r\n";
    else blocks += "   " + numbered(i) + " \x93quote\x94 caf\xe9 x = y + 1; s=\"t\"; if (a) b;\r\n";
  }
  for (int i = 1; i <= kLines; ++i)
    strings += "    s = \"" + numbered(i) + " a string with \x93quote\x94 and caf\xe9 in it\";\r\n";
  std::string slashes;
  slashes.reserve(50u << 20);
  while (slashes.size() < (50u << 20)) slashes += "//\r\n";
  writeFile(dir + "/comments.ixo", comments);
  writeFile(dir + "/trailing.ixo", trailing);
  writeFile(dir + "/blocks.ixo", blocks);
  writeFile(dir + "/strings.ixo", strings);
  writeFile(dir + "/slashes.ixo", slashes);
  // A line of 20 MB, and the same bytes in 169,000 lines.
  const std::string s = "    total = compute(item, other) + 42; /* note */ x = \"t\xe9xt\";";
  std::string shortLines, longLine;
  for (int i = 0; i < 20 * 1024 * 1024 / 124; ++i) {
    shortLines += s + s + "\r\n";
    longLine += s + s + "  ";
  }
  writeFile(dir + "/short.ixo", shortLines);
  writeFile(dir + "/long.ixo", longLine);
}

// ---- the editor's process ----

struct ProcessUse {
  long ticks = 0;  // user and system time, in clock ticks
};

// The window's thread (the recovery copy's thread, which writes the text a second after a
// change, is left out).
ProcessUse processUse(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream fields(stat.substr(close + 2));
  std::string f;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::atol(f.c_str());
    if (i == 15) stime = std::atol(f.c_str());
  }
  return {utime + stime};
}

long peakKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

pid_t startEditor(const std::string &editor, const std::string &home) {
  const pid_t pid = fork();
  if (pid < 0) fail("cannot fork");
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    if (chdir((home + "/run").c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    execl(editor.c_str(), editor.c_str(), "p.ixo", static_cast<char *>(nullptr));
    _exit(127);
  }
  return pid;
}

// ---- the window ----

struct XServer {
  Display *dpy = nullptr;
  int damageEvent = 0;
};

std::string windowName(Display *dpy, Window w) {
  char *name = nullptr;
  if (!XFetchName(dpy, w, &name) || !name) return {};
  std::string s = name;
  XFree(name);
  return s;
}

// The editor's main window once it is mapped (the server has no window manager: top-level
// windows are the root's children).
Window waitForWindow(XServer &screen, const std::string &name, double deadline) {
  Display *dpy = screen.dpy;
  for (;;) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable &&
            windowName(dpy, children[i]) == name)
          found = children[i];
      }
      if (children) XFree(children);
    }
    if (found) return found;
    if (now() > deadline) fail("the window \"" + name + "\" never showed");
    // Told of every map on the root; the time-out catches a name set after the map.
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(dpy), &fds);
    timeval tv{0, 5000};
    if (!XPending(dpy)) select(ConnectionNumber(dpy) + 1, &fds, nullptr, nullptr, &tv);
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
    }
  }
}

void tapKey(Display *dpy, KeySym sym, bool withControl = false) {
  const KeyCode control = XKeysymToKeycode(dpy, XK_Control_L);
  const KeyCode code = XKeysymToKeycode(dpy, sym);
  if (withControl) XTestFakeKeyEvent(dpy, control, True, 0);
  XTestFakeKeyEvent(dpy, code, True, 0);
  XTestFakeKeyEvent(dpy, code, False, 0);
  if (withControl) XTestFakeKeyEvent(dpy, control, False, 0);
  XFlush(dpy);
}

struct Image {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<unsigned long> pixels;
  unsigned long at(int px, int py) const { return pixels[static_cast<size_t>((py - y) * width + (px - x))]; }
};

Image grab(Display *dpy, Window w, int x, int y, int width, int height) {
  XImage *image = XGetImage(dpy, w, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) fail("cannot read the window's pixels");
  Image out{x, y, width, height, {}};
  out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) out.pixels[static_cast<size_t>(j * width + i)] = XGetPixel(image, i, j);
  XDestroyImage(image);
  return out;
}

Image grabWindow(Display *dpy, Window w) {
  XWindowAttributes a;
  XGetWindowAttributes(dpy, w, &a);
  return grab(dpy, w, 0, 0, a.width, a.height);
}

// ---- the masks: the pixels each key changes ----

struct Pixel {
  int x, y;
  unsigned long value;
};
struct Box {
  int x0, y0, x1, y1;  // inclusive
};
struct Mask {
  std::vector<Pixel> pixels;
  std::vector<Box> boxes;  // bands of rows that hold them, read one grab each
};

void saveMasks(const std::string &path, const std::vector<Mask> &masks) {
  std::ofstream out(path);
  for (const Mask &m : masks) {
    out << m.pixels.size() << '\n';
    for (const Pixel &p : m.pixels) out << p.x << ' ' << p.y << ' ' << p.value << '\n';
  }
  if (!out) fail("cannot write " + path);
}

void boxMask(Mask &m) {
  std::sort(m.pixels.begin(), m.pixels.end(), [](const Pixel &a, const Pixel &b) { return a.y < b.y; });
  for (const Pixel &p : m.pixels) {
    if (m.boxes.empty() || p.y > m.boxes.back().y1 + 40) m.boxes.push_back({p.x, p.y, p.x, p.y});
    Box &b = m.boxes.back();
    b.x0 = std::min(b.x0, p.x);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = p.y;
  }
}

std::vector<Mask> loadMasks(const std::string &path) {
  std::ifstream in(path);
  std::vector<Mask> masks;
  size_t n;
  while (in >> n) {
    Mask m;
    for (size_t i = 0; i < n; ++i) {
      Pixel p{};
      in >> p.x >> p.y >> p.value;
      m.pixels.push_back(p);
    }
    boxMask(m);
    masks.push_back(std::move(m));
  }
  if (masks.size() != kKeys) fail("no calibration in " + path);
  return masks;
}

// Whether the key of `m` shows: each band of its pixels as in the calibration, at most 90 %
// of them otherwise, at the same place or some lines higher or lower (when Ctrl+End comes
// before a scroll bar shows, the last line ends up a line higher or lower than when it
// comes after).
bool shows(Display *dpy, Window w, const Mask &m) {
  constexpr int kShift = 96;  // pixels up or down
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, w, &a)) return false;
  for (const Box &b : m.boxes) {
    const int top = std::max(0, b.y0 - kShift), bottom = std::min(a.height - 1, b.y1 + kShift);
    if (b.x1 >= a.width || top > bottom) return false;
    const Image image = grab(dpy, w, b.x0, top, b.x1 - b.x0 + 1, bottom - top + 1);
    size_t pixels = 0, best = 0;
    for (int dy = -kShift; dy <= kShift; ++dy) {
      size_t same = 0;
      pixels = 0;
      for (const Pixel &p : m.pixels) {
        if (p.y < b.y0 || p.y > b.y1) continue;
        ++pixels;
        if (p.y + dy >= top && p.y + dy <= bottom && image.at(p.x, p.y + dy) == p.value) ++same;
      }
      best = std::max(best, same);
    }
    if (std::getenv("OPEN_READY_DEBUG")) std::fprintf(stderr, "%zu of %zu pixels\n", best, pixels);
    if (best * 10 < pixels * 9) return false;
  }
  return true;
}

// ---- waiting ----

// Polls the process's processor use and the window's damage until `done` says so; calls
// `frame` after each batch of damage. The editor counts as busy while it used more than two
// clock ticks in the last half second (the caret's blinking costs less).
class Watch {
public:
  Watch(XServer &screen, Window w, pid_t pid) : screen_(screen), pid_(pid) {
    damage_ = XDamageCreate(screen.dpy, w, XDamageReportNonEmpty);
    samples_.push_back({now(), processUse(pid).ticks});
    lastUse_ = samples_.back().time;
  }
  double lastUse() const { return lastUse_; }
  long ticks() const { return samples_.back().ticks; }
  bool quiet() const { return now() - lastUse_ >= kQuiet; }

  // `why` names what did not happen when the time runs out.
  void until(const std::function<bool()> &done, const std::function<void()> &frame, double deadline,
             const std::function<std::string()> &why) {
    Display *dpy = screen_.dpy;
    while (!done()) {
      if (now() > deadline) fail("in time, " + why());
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) fail("the editor ended");
      fd_set fds;
      FD_ZERO(&fds);
      FD_SET(ConnectionNumber(dpy), &fds);
      timeval tv{0, 2000};
      if (!XPending(dpy)) select(ConnectionNumber(dpy) + 1, &fds, nullptr, nullptr, &tv);
      bool damaged = false;
      while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == screen_.damageEvent + XDamageNotify) damaged = true;
      }
      if (damaged) {
        XDamageSubtract(dpy, damage_, None, None);
        if (frame) frame();
      }
      sample();
    }
  }

private:
  struct Sample {
    double time;
    long ticks;
  };
  void sample() {
    const double t = now();
    if (t - samples_.back().time < 0.005) return;
    const long ticks = processUse(pid_).ticks;
    const bool rose = ticks > samples_.back().ticks;
    samples_.push_back({t, ticks});
    while (samples_.size() > 2 && samples_[1].time <= t - kQuiet) samples_.pop_front();
    if (rose && ticks - samples_.front().ticks > 2) lastUse_ = t;
  }

  XServer &screen_;
  pid_t pid_;
  Damage damage_;
  std::deque<Sample> samples_;
  double lastUse_ = 0;
};

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Four pictures over more than a blink of the caret; the pixels that changed among them.
std::vector<bool> blinking(Display *dpy, Window w, Image &first) {
  first = grabWindow(dpy, w);
  std::vector<bool> changed(first.pixels.size(), false);
  for (int i = 0; i < 3; ++i) {
    sleepFor(0.25);
    const Image later = grabWindow(dpy, w);
    if (later.pixels.size() != first.pixels.size()) fail("the window changed its size");
    for (size_t p = 0; p < changed.size(); ++p)
      if (later.pixels[p] != first.pixels[p]) changed[p] = true;
  }
  return changed;
}

int calibrate(XServer &screen, pid_t pid, Window w, const std::string &masksPath) {
  Display *dpy = screen.dpy;
  Watch watch(screen, w, pid);
  const auto settle = [&] {
    const double since = now();
    watch.until([&] { return watch.quiet() && now() - since > kQuiet; }, {}, now() + kGiveUp,
                [] { return std::string("the editor never went quiet"); });
  };
  XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
  settle();
  tapKey(dpy, XK_End, true);
  settle();
  std::vector<Image> states(kKeys + 1);
  std::vector<std::vector<bool>> blinks(kKeys + 1);
  blinks[0] = blinking(dpy, w, states[0]);
  for (int k = 1; k <= kKeys; ++k) {
    tapKey(dpy, XK_w);
    settle();
    blinks[k] = blinking(dpy, w, states[k]);
  }
  std::vector<Mask> masks(kKeys);
  const Image &last = states[kKeys];
  for (int k = 1; k <= kKeys; ++k) {
    for (size_t p = 0; p < last.pixels.size(); ++p) {
      if (states[k].pixels[p] == states[k - 1].pixels[p] || blinks[k][p] || blinks[k - 1][p]) continue;
      bool stays = true;
      for (int later = k + 1; later <= kKeys && stays; ++later)
        stays = states[later].pixels[p] == states[k].pixels[p] && !blinks[later][p];
      if (stays)
        masks[static_cast<size_t>(k - 1)].pixels.push_back(
            {static_cast<int>(p % static_cast<size_t>(last.width)), static_cast<int>(p / static_cast<size_t>(last.width)),
             states[k].pixels[p]});
    }
    if (masks[static_cast<size_t>(k - 1)].pixels.size() < 20) fail("key " + std::to_string(k) + " changed too few pixels");
  }
  saveMasks(masksPath, masks);
  return 0;
}

int measure(XServer &screen, pid_t pid, Window w, double start, double windowShown, const std::string &masksPath) {
  Display *dpy = screen.dpy;
  const std::vector<Mask> masks = loadMasks(masksPath);
  Watch watch(screen, w, pid);
  XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
  tapKey(dpy, XK_End, true);
  tapKey(dpy, XK_w);
  std::vector<double> sent(kKeys, 0), shown(kKeys, 0);
  sent[0] = now();
  int next = 0;  // the first key not seen yet
  const auto frame = [&] {
    while (next < kKeys && sent[static_cast<size_t>(next)] > 0 && shows(dpy, w, masks[static_cast<size_t>(next)]))
      shown[static_cast<size_t>(next++)] = now();
  };
  const auto typeLaterKeys = [&] {
    if (next == 0) return;
    for (int k = 1; k < kKeys; ++k) {
      if (sent[static_cast<size_t>(k)] > 0 || now() < shown[0] + k * kLaterKeyStep) continue;
      tapKey(dpy, XK_w);
      sent[static_cast<size_t>(k)] = now();
    }
  };
  watch.until(
      [&] {
        typeLaterKeys();
        return next == kKeys && watch.quiet();
      },
      frame, now() + kGiveUp, [&] {
        return next < kKeys ? "key " + std::to_string(next + 1) + " never showed" : std::string("the editor never went quiet");
      });
  std::vector<double> latencies;
  for (int k = 1; k < kKeys; ++k) latencies.push_back(1000 * (shown[static_cast<size_t>(k)] - sent[static_cast<size_t>(k)]));
  std::sort(latencies.begin(), latencies.end());
  std::printf("%.3f %.3f %.1f %.1f %.3f %.2f %ld\n", windowShown - start, shown[0] - start,
              latencies[latencies.size() / 2], latencies.back(), watch.lastUse() - start,
              static_cast<double>(watch.ticks()) / static_cast<double>(sysconf(_SC_CLK_TCK)), peakKb(pid));
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::strcmp(argv[1], "programs") == 0) {
    writePrograms(argv[2]);
    return 0;
  }
  if (argc != 5 || (std::strcmp(argv[1], "calibrate") != 0 && std::strcmp(argv[1], "measure") != 0)) {
    std::fprintf(stderr, "usage: open_ready_probe programs DIR | calibrate|measure EDITOR HOME MASKS\n");
    return 2;
  }
  XServer screen;
  screen.dpy = XOpenDisplay(nullptr);
  if (!screen.dpy) fail("no X display");
  int damageError = 0, opcode, event, error;
  if (!XDamageQueryExtension(screen.dpy, &screen.damageEvent, &damageError) ||
      !XTestQueryExtension(screen.dpy, &event, &error, &opcode, &opcode))
    fail("the X server lacks the DAMAGE or XTEST extension");
  XSelectInput(screen.dpy, DefaultRootWindow(screen.dpy), SubstructureNotifyMask);
  const double start = now();
  const pid_t pid = editorPid = startEditor(argv[2], argv[3]);
  const Window w = waitForWindow(screen, "ixoed : [p.ixo]", start + kGiveUp);
  const double windowShown = now();
  const int result = std::strcmp(argv[1], "calibrate") == 0
                         ? calibrate(screen, pid, w, argv[4])
                         : measure(screen, pid, w, start, windowShown, argv[4]);
  kill(pid, SIGTERM);
  int status;
  waitpid(pid, &status, 0);
  XCloseDisplay(screen.dpy);
  return result;
}
