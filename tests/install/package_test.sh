#!/usr/bin/env bash
# The Debian package as its users meet it (scripts/package makes it; scripts/test does so
# before the tests run). Always: its file list, its control fields and lintian. With CI=true
# or IXOED_INSTALL_PACKAGE=1, since it changes the machine itself: installed with apt-get, the
# editor started by name from an unrelated folder (Help, the sample run page, Run), the MIME
# type asked of xdg-mime, then `apt-get remove ixoed`: none of its files may be left. The
# machine is put back as it was (the package purged, and any package apt added for it removed).
#   package_test.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1 src=$2 work=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "$*: skipped"; exit 77; }
source "$src/tests/install/drive_editor.sh"

deb=$(ls "$build"/packages/ixoed_*-1_amd64.deb 2>/dev/null | head -n1 || true)
if [[ -z $deb || $deb -ot $build/bin/ixoed ]]; then
  [[ ${CI:-} == true ]] && fail "no package of this build in $build/packages"
  skip "no package of this build (scripts/package makes it)"
fi
for tool in dpkg-deb lintian; do command -v "$tool" >/dev/null || skip "$tool not found"; done
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

# What it holds: the three programs, the documents and the sample page, the desktop entry, the
# MIME type, the icons, the manuals, the copyright file and the changelog; nothing else.
{
  printf '/usr/bin/%s\n' ixoed ixocmd splice
  printf '/usr/share/ixoed/%s\n' aboutfile.rtf empty-page.htm helpfile.rtf
  echo /usr/share/applications/ixoed.desktop
  echo /usr/share/mime/packages/ixoed.xml
  echo /usr/share/metainfo/invalid.ixoed.ixoed.metainfo.xml
  for size in 16 24 32 48 64 128 256; do
    echo "/usr/share/icons/hicolor/${size}x${size}/apps/ixoed.png"
  done
  echo /usr/share/icons/hicolor/scalable/apps/ixoed.svg
  printf '/usr/share/man/man1/%s.1.gz\n' ixoed splice ixocmd
  printf '/usr/share/doc/ixoed/%s\n' changelog.Debian.gz copyright
} | sort > "$work/expected.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|' | sort > "$work/files.txt"
diff -u "$work/expected.txt" "$work/files.txt" || fail "the package's files differ"
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' \
  || fail "files not owned by root"

# Its fields; Depends as dpkg-shlibdeps found them in the programs' libraries.
[[ $(dpkg-deb -f "$deb" Package) == ixoed ]] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Architecture) == amd64 ]] || fail "not amd64"
[[ $(dpkg-deb -f "$deb" Section) == editors ]] || fail "Section: $(dpkg-deb -f "$deb" Section)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6widgets6 libqt6printsupport6 libpcre2-8-0 libicu72; do
  [[ $depends =~ (^|, )$lib( |,|$) ]] || fail "Depends lacks $lib: $depends"
done
# QScintilla is linked in (built from Debian's source with the project's patches), so the
# package must not pull in Debian's own.
[[ ! $depends =~ libqscintilla ]] || fail "Depends names Debian's QScintilla: $depends"

# The distribution's hardening, as hardening-check finds it on Debian's own editors: PIE, the
# stack protector, fortified functions, full RELRO and BIND_NOW. Not control-flow protection:
# Debian 12's C start files carry no CET marking, so no program linked with them has it (vim
# neither). ixocmd has no call that fortify must check (share/debian/lintian-explained).
mkdir -p "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
if command -v hardening-check >/dev/null; then
  for program in ixoed splice ixocmd; do
    options=(--nocfprotection)
    [[ $program == ixocmd ]] && options+=(--nofortify)
    hardening-check "${options[@]}" "$work/unpacked/usr/bin/$program" > "$work/hardening.txt" \
      || { cat "$work/hardening.txt"; fail "$program is not hardened"; }
  done
else
  [[ ${CI:-} == true ]] && fail "hardening-check not found"
  echo "hardening-check not found (devscripts): the programs' hardening is not checked"
fi

# What software centres read: valid AppStream, with no error or warning (the one pedantic
# note is explained in share/metainfo/ixoed.metainfo.xml), the package's version its release.
if command -v appstreamcli >/dev/null; then
  metainfo="$work/unpacked/usr/share/metainfo/invalid.ixoed.ixoed.metainfo.xml"
  appstreamcli validate --no-net "$metainfo" > "$work/appstream.txt" 2>&1 \
    || { cat "$work/appstream.txt"; fail "appstreamcli validate failed"; }
  grep -q '^W:\|^E:' "$work/appstream.txt" && { cat "$work/appstream.txt"; fail "AppStream warnings"; }
  grep -q "<release version=\"$(dpkg-deb -f "$deb" Version | sed 's/-[^-]*$//')\"" "$metainfo" \
    || fail "the metainfo names no release $(dpkg-deb -f "$deb" Version)"
  appstreamcli validate-tree --no-net "$work/unpacked" > "$work/appstream-tree.txt" 2>&1 \
    || { cat "$work/appstream-tree.txt"; fail "appstreamcli validate-tree failed"; }
else
  [[ ${CI:-} == true ]] && fail "appstreamcli not found"
  echo "appstreamcli not found: the metainfo is not validated"
fi

# Debian's own checks: no error; the warnings that stay are explained beside the package rules.
lintian --fail-on error --suppress-tags-from-file "$src/share/debian/lintian-explained" \
  "$deb" > "$work/lintian.txt" 2>&1 || { cat "$work/lintian.txt"; fail "lintian found errors"; }
cat "$work/lintian.txt"

if [[ ${CI:-} != true && ${IXOED_INSTALL_PACKAGE:-} != 1 ]]; then
  echo "contents and lintian checked; the real install runs with CI=true or IXOED_INSTALL_PACKAGE=1"
  exit 0
fi
[[ $(id -u) -eq 0 ]] || skip "installing the package needs root"
for tool in apt-get Xvfb xdotool xdg-mime; do command -v "$tool" >/dev/null || skip "$tool not found"; done
dpkg-query -W -f='${Status}' ixoed 2>/dev/null | grep -q 'ok installed' \
  && skip "ixoed is installed on this machine already: not touched"

installed() { dpkg-query -W -f='${Package}\n' | sort; }
installed > "$work/before-packages.txt"
xvfb_pid="" editor_pid=""
room_settings=""
cleanup() {
  [[ -n "$editor_pid" ]] && kill "$editor_pid" 2>/dev/null || true
  [[ -n "$room_settings" ]] && rm -rf "$room_settings"
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  # Back as it was: the package purged, and what apt added for it removed.
  if dpkg-query -W ixoed >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq ixoed >/dev/null 2>&1 || true
  fi
  installed > "$work/after-packages.txt"
  mapfile -t added < <(comm -13 "$work/before-packages.txt" "$work/after-packages.txt")
  if [[ ${#added[@]} -gt 0 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${added[@]}" >/dev/null 2>&1 || true
  fi
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  > "$work/apt-install.log" 2>&1 || fail "apt-get install: $(tail -n 20 "$work/apt-install.log")"
dpkg -L ixoed | sort > "$work/package-paths.txt"

home="$work/home"
mkdir -p "$home"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
[[ $(command -v ixoed) == /usr/bin/ixoed ]] || fail "ixoed is not found by name"

start_display "$work"
drive_installed_editor "$work" "$work/elsewhere" "/usr/bin:/bin"
# The installed editor's per-user folder, made on its first start.
[[ "$(cat "$XDG_CONFIG_HOME/ixoed/ixoed.ini")" == /usr/share/ixoed/empty-page.htm$'\r' ]] \
  || fail "ixoed.ini names $(cat "$XDG_CONFIG_HOME/ixoed/ixoed.ini")"
for doc in helpfile.rtf aboutfile.rtf; do
  cmp -s "$XDG_CONFIG_HOME/ixoed/$doc" "/usr/share/ixoed/$doc" || fail "no copy of $doc"
done
# A computer room: the technician's /etc/xdg/ixoed/ixoed.ini names the room's page; two new
# users' editors start with it.
if [[ ! -e /etc/xdg/ixoed ]]; then
  room_settings=/etc/xdg/ixoed
  mkdir -p /etc/xdg/ixoed "$work/room"
  cp /usr/share/ixoed/empty-page.htm "$work/room/room-page.htm"
  printf '%s\n' "$work/room/room-page.htm" > /etc/xdg/ixoed/ixoed.ini
  for name in anna ben; do
    HOME="$work/$name" XDG_CONFIG_HOME="$work/$name/.config"
    mkdir -p "$HOME"
    launch_installed_editor "$work" "$work/elsewhere" "/usr/bin:/bin"
    timeout 30 xdotool search --sync --onlyvisible --name '^ixoed : ' >/dev/null \
      || fail "$name: no editor window: $(cat "$work/editor.log")"
    kill "$editor_pid"; wait "$editor_pid" 2>/dev/null || true; editor_pid=""
    [[ "$(cat "$XDG_CONFIG_HOME/ixoed/ixoed.ini")" == "$work/room/room-page.htm"$'\r' ]] \
      || fail "$name's ixoed.ini names $(cat "$XDG_CONFIG_HOME/ixoed/ixoed.ini")"
  done
  rm -rf /etc/xdg/ixoed
  room_settings=""
  HOME="$home" XDG_CONFIG_HOME="$home/.config"
fi

# The system's MIME database (refreshed by the package system's trigger) knows the type.
type=$(xdg-mime query filetype "$work/elsewhere/demo.ixo")
[[ $type == text/x-ixo ]] || fail "xdg-mime says $type for demo.ixo"
grep -q '^text/x-ixo=.*ixoed\.desktop' /usr/share/applications/mimeinfo.cache \
  || fail "the desktop database does not offer ixoed for text/x-ixo"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq ixoed > "$work/apt-remove.log" 2>&1 \
  || fail "apt-get remove: $(tail -n 20 "$work/apt-remove.log")"
left=()
while IFS= read -r path; do
  [[ -f $path || -L $path ]] && left+=("$path")
  [[ $path == */ixoed && -d $path ]] && left+=("$path/")
done < "$work/package-paths.txt"
[[ ${#left[@]} -eq 0 ]] || fail "apt-get remove left: ${left[*]}"
grep -q 'text/x-ixo' /usr/share/mime/globs2 && fail "the MIME database still knows text/x-ixo"
echo "installed with apt-get, started by name, Help and Run worked, removed without a trace"
