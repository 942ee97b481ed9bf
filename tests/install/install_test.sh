#!/usr/bin/env bash
# Installs the build into a temporary prefix, starts the installed editor by name from an
# unrelated folder with only the prefix's bin (and a stand-in xdg-open) on PATH, opens Help
# and runs a program through its menus and Run button on a virtual display, then uninstalls
# and compares the prefix with what it held before.
#   install_test.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1 src=$2 work=$3

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool not found: skipped"; exit 77; }
done

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$src/tests/install/drive_editor.sh"

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
prefix="$work/prefix" home="$work/home" elsewhere="$work/elsewhere" stubs="$work/stubs"
mkdir -p "$prefix/bin" "$prefix/share/applications" "$home" "$elsewhere" "$stubs"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The prefix already holds another program's files: the uninstall must leave them.
printf '#!/bin/sh\n' > "$prefix/bin/other-tool"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other-tool\n' \
  > "$prefix/share/applications/other.desktop"
# As its own install left it: with its desktop database.
command -v update-desktop-database >/dev/null \
  && update-desktop-database "$prefix/share/applications" >/dev/null 2>&1
listing() { (cd "$prefix" && find . \( -type f -o -type l \) | sort); }
listing > "$work/before.txt"

# The install writes the build's install_manifest.txt: keep the one of a real install.
manifest="$build/install_manifest.txt"
[[ -f "$manifest" ]] && cp -p "$manifest" "$work/saved-manifest.txt"
xvfb_pid="" editor_pid=""
cleanup() {
  [[ -n "$editor_pid" ]] && kill "$editor_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  if [[ -f "$work/saved-manifest.txt" ]]; then
    cp -p "$work/saved-manifest.txt" "$manifest"
  else
    rm -f "$manifest"
  fi
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" --strip > "$work/install.log"
for f in bin/ixoed bin/splice bin/ixocmd share/ixoed/helpfile.rtf share/ixoed/aboutfile.rtf \
         share/ixoed/empty-page.htm share/applications/ixoed.desktop share/mime/packages/ixoed.xml \
         share/icons/hicolor/16x16/apps/ixoed.png share/icons/hicolor/256x256/apps/ixoed.png \
         share/icons/hicolor/scalable/apps/ixoed.svg share/man/man1/ixoed.1.gz \
         share/man/man1/splice.1.gz share/man/man1/ixocmd.1.gz share/doc/ixoed/copyright \
         share/metainfo/invalid.ixoed.ixoed.metainfo.xml; do
  [[ -e "$prefix/$f" ]] || fail "$f was not installed"
done
# The version and the command line, without a display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/ixoed" --version)
[[ "$version" =~ ^ixoed\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version said: $version"
env -u DISPLAY "$prefix/bin/ixoed" --help | head -n1 | grep -qx 'Usage: ixoed \[FILE\]' \
  || fail "--help said: $("$prefix/bin/ixoed" --help 2>&1)"
grep -qx 'Icon=ixoed' "$prefix/share/applications/ixoed.desktop" || fail "the entry names no icon"
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$prefix/share/applications/ixoed.desktop" 2>&1) \
    || fail "desktop entry: $out"
  [[ -z "$out" ]] || fail "desktop entry: $out"
fi
# Both databases know ixoed for *.ixo files.
if command -v update-mime-database >/dev/null; then
  grep -q ':text/x-ixo:\*\.ixo$' "$prefix/share/mime/globs2" || fail "no *.ixo in the MIME database"
fi
if command -v update-desktop-database >/dev/null; then
  grep -qx 'text/x-ixo=ixoed.desktop;' "$prefix/share/applications/mimeinfo.cache" \
    || fail "the desktop database does not offer ixoed for text/x-ixo"
fi

# A per-user folder from an earlier installation elsewhere: an older help copy, an About copy
# the user changed since, and a settings file naming that installation's sample page.
user="$XDG_CONFIG_HOME/ixoed"
mkdir -p "$user"
printf '{\\rtf1 old help}' > "$user/helpfile.rtf"
touch -d '2001-01-01' "$user/helpfile.rtf"
printf '{\\rtf1 my notes}' > "$user/aboutfile.rtf"
printf '%s\r\n' "$work/old-prefix/share/ixoed/empty-page.htm" > "$user/ixoed.ini"

start_display "$work"
drive_installed_editor "$work" "$elsewhere" "$prefix/bin"

# The per-user folder is brought up to date at start.
cmp -s "$user/helpfile.rtf" "$prefix/share/ixoed/helpfile.rtf" || fail "the old help copy was kept"
[[ "$(cat "$user/aboutfile.rtf")" == '{\rtf1 my notes}' ]] || fail "the user's newer copy was replaced"
[[ "$(cat "$user/ixoed.ini")" == "$prefix/share/ixoed/empty-page.htm"$'\r' ]] \
  || fail "ixoed.ini names $(cat "$user/ixoed.ini")"

# A file where the per-user folder should be: the start says so, then works from the
# installation's documents: Help opens, and Run uses the sample page.
mv "$user" "$work/user-folder"
echo "in the way" > "$user"
rm -f "$elsewhere/ixorunpage.htm" "$work/opened.log"
launch_installed_editor "$work" "$elsewhere" "$prefix/bin"
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^ixoed$' | head -n1) \
  || { shot "$work" failed-userfolder; fail "no message about the per-user folder: $(cat "$work/editor.log")"; }
shot "$work" userfolder
xdotool windowfocus --sync "$box" key Return
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^ixoed : \[demo\.ixo\]$' | head -n1) \
  || { shot "$work" failed-start; fail "no editor window after the message: $(cat "$work/editor.log")"; }
xdotool mousemove --window "$main" 300 300 windowfocus --sync "$main"
xdotool key --delay 150 alt+t Right Return
timeout 20 xdotool search --sync --onlyvisible --name '^Editor Help$' >/dev/null \
  || { shot "$work" failed-help2; fail "Help did not open from the installation's documents"; }
xdotool mousemove --window "$main" 40 34 click 1
for _ in $(seq 150); do [[ -s "$work/opened.log" ]] && break; sleep 0.1; done
grep -q 'IXO run page (sample)' "$elsewhere/ixorunpage.htm" 2>/dev/null \
  || fail "without a per-user folder the run did not use the sample page"
kill "$editor_pid"; wait "$editor_pid" 2>/dev/null || true; editor_pid=""
rm "$user"
mv "$work/user-folder" "$user"

# A computer room: the technician names the room's run page in the system-wide settings file
# (the second folder of XDG_CONFIG_DIRS; the first has none). Two new users each get it, and
# the first one's Run uses it; a user who had chosen a page keeps it.
saved_home=$HOME
mkdir -p "$work/xdg-room/ixoed" "$work/xdg-none" "$work/room"
sed 's|</title>|</title><!-- room page -->|' "$prefix/share/ixoed/empty-page.htm" > "$work/room/room-page.htm"
printf '%s\n' "$work/room/room-page.htm" > "$work/xdg-room/ixoed/ixoed.ini"
export XDG_CONFIG_DIRS="$work/xdg-none:$work/xdg-room"
for name in anna ben carl; do
  export HOME="$work/$name" XDG_CONFIG_HOME="$work/$name/.config"
  mkdir -p "$HOME"
  if [[ $name == carl ]]; then
    mkdir -p "$XDG_CONFIG_HOME/ixoed"
    printf '/home/carl/own-page.htm\r\n' > "$XDG_CONFIG_HOME/ixoed/ixoed.ini"
  fi
  if [[ $name == anna ]]; then
    drive_installed_editor "$work" "$work/$name-programs" "$prefix/bin"
    grep -q 'room page' "$work/$name-programs/ixorunpage.htm" || fail "$name's Run did not use the room's page"
  else
    launch_installed_editor "$work" "$elsewhere" "$prefix/bin"
    timeout 30 xdotool search --sync --onlyvisible --name '^ixoed : ' >/dev/null \
      || fail "$name: no editor window: $(cat "$work/editor.log")"
    kill "$editor_pid"; wait "$editor_pid" 2>/dev/null || true; editor_pid=""
  fi
  expected="$work/room/room-page.htm"
  [[ $name == carl ]] && expected=/home/carl/own-page.htm
  [[ "$(cat "$XDG_CONFIG_HOME/ixoed/ixoed.ini")" == "$expected"$'\r' ]] \
    || fail "$name's ixoed.ini names $(cat "$XDG_CONFIG_HOME/ixoed/ixoed.ini")"
done
unset XDG_CONFIG_DIRS
export HOME=$saved_home XDG_CONFIG_HOME="$saved_home/.config"

# The uninstall, as the build's uninstall target runs it.
cmake -DMANIFEST="$manifest" -P "$src/share/uninstall.cmake" > "$work/uninstall.log"
listing > "$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" || fail "the uninstall left the prefix changed"
echo "installed, started, Help and Run worked, also without a per-user folder; the room's run page reached new users; uninstalled"
