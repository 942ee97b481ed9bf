# Fetching Debian's source packages, shared by the scripts that build from them. Sourced: the
# caller sets SUDO, DOWNLOADS (the folder they are kept in) and a log function.

# Source packages need deb-src entries. Without any, ours are derived from the machine's own apt
# sources (same archives, suites and keys), so no archive is named here.
ensure_deb_src() {
  local name=$1
  if apt-cache showsrc "$name" 2>/dev/null | grep -q '^Version:'; then
    return
  fi
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d; then
    $SUDO apt-get update -qq
    return
  fi
  local dir=/etc/apt/sources.list.d tmp
  tmp=$(mktemp)
  shopt -s nullglob
  local f
  for f in "$dir"/*.sources; do
    [[ $f == */ixoed-deb-src.sources ]] && continue
    # One stanza per paragraph; only those that list binary packages are copied.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*[[:space:]]deb([[:space:]]|$)/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >> "$tmp"
  done
  if [[ -s $tmp ]]; then
    $SUDO install -m 644 "$tmp" "$dir/ixoed-deb-src.sources"
  fi
  : > "$tmp"
  for f in /etc/apt/sources.list "$dir"/*.list; do
    [[ -f $f && $f != */ixoed-deb-src.list ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$tmp"
  done
  if [[ -s $tmp ]]; then
    $SUDO install -m 644 "$tmp" "$dir/ixoed-deb-src.list"
  fi
  rm -f "$tmp"
  shopt -u nullglob
  $SUDO apt-get update -qq
}

# Downloads Debian's source package NAME once: the version of the host's HOSTPKG first, so the
# Windows build matches the host's tools and headers, else the newest the archives can deliver
# (a security update's files can be missing from a mirror).
fetch_source() {
  local name=$1 hostpkg=$2 dir=$DOWNLOADS/$1 version
  [[ -f $dir/.complete ]] && return
  ensure_deb_src "$name"
  local versions=()
  version=$(dpkg-query -W -f='${source:Version}' "$hostpkg" 2>/dev/null || true)
  [[ -z $version ]] || versions+=("$version")
  mapfile -t -O ${#versions[@]} versions < <(apt-cache showsrc "$name" | sed -n 's/^Version: //p' | sort -rV)
  local -A tried=()
  for version in "${versions[@]}"; do
    [[ -z ${tried[$version]:-} ]] || continue
    tried[$version]=1
    rm -rf "$dir"
    mkdir -p "$dir"
    if (cd "$dir" && apt-get source --download-only -qq "$name=$version"); then
      touch "$dir/.complete"
      return
    fi
    log "$name $version: not available, trying another version"
  done
  log "$name: no version of the source package could be downloaded"
  exit 1
}
