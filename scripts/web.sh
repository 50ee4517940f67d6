#!/usr/bin/env bash
# The browser build's toolchain and libraries, all from Debian: emscripten (with a writable copy of
# its config and cache), Chromium and playwright-core for the browser tests, and the C libraries the
# game links, built from Debian's source packages into build/web-deps/prefix (kept between runs).
#   scripts/web.sh           set up, then configure and build the web preset (build/web/web/)
#   scripts/web.sh setup     only the toolchain and the library prefix
#   . scripts/web.sh env     only the toolchain's environment, in the calling shell
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sdk="$root/build/web-sdk"
deps="$root/build/web-deps"
prefix="$deps/prefix"

# Debian's emscripten 3.1.6: its cache is frozen and its config lacks a final newline, so both are
# copied to a writable place; emcc needs Debian's acorn from /usr/share/nodejs; node >= 18's global
# fetch breaks the loader of 3.1.6 when emitted JS runs under node (browsers are fine).
web_env() {
  export EM_CONFIG="$sdk/emscripten.config"
  export EM_CACHE="$sdk/cache"
  export NODE_PATH=/usr/share/nodejs
  export NODE_OPTIONS=--no-experimental-fetch
  export BB_WEB_PREFIX="$prefix"
}

if [ "${1:-}" = env ]; then
  web_env
  return 0 2>/dev/null || exit 0
fi

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_packages() {
  local wanted=(emscripten chromium libharfbuzz-bin python3-fonttools sndfile-programs pngquant dpkg-dev tcl meson
    cmake ninja-build pkg-config gzip python3)
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # npm comes with the machine's Node.js where it has one; Debian's otherwise.
  command -v npm >/dev/null || missing+=(npm)
  if [ ${#missing[@]} -gt 0 ]; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
  if [ -f "$root/web/test/package.json" ] && [ ! -d "$root/web/test/node_modules/playwright-core" ]; then
    (cd "$root/web/test" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

make_sdk() {
  [ -f "$sdk/stamp" ] && return 0
  rm -rf "$sdk"
  mkdir -p "$sdk"
  cp -a /usr/share/emscripten/cache "$sdk/cache"
  rm -f "$sdk/cache/cache.lock"
  { cat /usr/share/emscripten/.emscripten; echo; } |
    sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' >"$sdk/emscripten.config"
  echo "CACHE = '$sdk/cache'" >>"$sdk/emscripten.config"
  touch "$sdk/stamp"
}

# Source packages, named as Debian names them; the order is the build order.
sources=(libsdl2 sqlite3 freetype harfbuzz fribidi libunibreak utf8proc libogg libvorbis flac opus libsndfile kissfft)

# A private deb-src list beside the machine's own lists: the machine's apt configuration is left alone.
fetch_sources() {
  local apt="$deps/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$deps/src"
  : >"$apt/parts/debian-src.list"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # deb822 stanzas of Debian's archive, written as one-line entries.
    awk 'function flush(  n, i, ss) { if (u != "") { n = split(s, ss, " "); for (i = 1; i <= n; i++) print "deb-src " u " " ss[i] c }; u = "" }
         /^URIs:/ { u = $2 } /^Suites:/ { s = substr($0, 8) } /^Components:/ { c = substr($0, 12) }
         /^$/ { flush() } END { flush() }' \
      /etc/apt/sources.list.d/debian.sources >>"$apt/parts/debian-src.list"
  fi
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(\[[^]]*\] \)\?\(.*debian.*\)$/deb-src \2/p' /etc/apt/sources.list >>"$apt/parts/debian-src.list"
  fi
  local opts=(-o Dir::Etc::SourceList="$apt/parts/debian-src.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root
    -o Debug::NoLocking=1)
  apt-get "${opts[@]}" -qq update
  cd "$deps/src"
  for p in "${sources[@]}"; do
    if ! ls -d "$deps/src/$p"-*/ >/dev/null 2>&1; then
      apt-get "${opts[@]}" -qq source --download-only "$p"
      dpkg-source --no-check -x "$(ls "$deps/src/$p"_*.dsc | head -1)" >/dev/null
    fi
  done
  cd "$root"
}

srcdir() { ls -d "$deps/src/$1"-*/ | head -1; }

cflags="-O2 -pthread"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
# The optimisation comes from the Release type: in CMAKE_C_FLAGS it would reach the configure
# checks, and type-size checks fail on optimised test programs.
emcm() { emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"; }

# Compiles the listed C files of a small library into lib<name>.a.
archive() {
  local name=$1 dir=$2
  shift 2
  local objs=()
  mkdir -p "$deps/obj/$name"
  for f in "$@"; do
    local o="$deps/obj/$name/$(basename "${f%.c}").o"
    emcc $cflags -I"$dir" -I"$prefix/include" ${extra_cflags:-} -c "$dir/$f" -o "$o"
    objs+=("$o")
  done
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "${objs[@]}"
}

# Debian's patches may touch Makefile.am or configure.ac; dating the generated files after them
# keeps make from running automake, which the build does not need.
settle_autotools() {
  (cd "$1" && touch aclocal.m4 && sleep 1 && touch configure && sleep 1 &&
    find . \( -name Makefile.in -o -name config.h.in \) -exec touch {} +)
}

build_one() {
  local p=$1 d
  d="$(srcdir "$p")"
  local b="$deps/build/$p"
  rm -rf "$b"
  mkdir -p "$b" "$prefix/include" "$prefix/lib"
  case "$p" in
    libsdl2)
      emcm -S "$d" -B "$b" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON
      cmake --build "$b" --parallel 6 && cmake --install "$b" ;;
    sqlite3)
      # The one-file form is generated from the full tree by its own (native) build.
      (cd "$b" && "$d/configure" >/dev/null && make -s sqlite3.c >/dev/null)
      cp "$b/sqlite3.h" "$prefix/include/"
      # No WAL in the browser: it needs shared memory between connections, which the page's
      # file system has not; the rollback journal is as atomic there.
      extra_cflags="-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_WAL" archive sqlite3 "$b" sqlite3.c ;;
    freetype)
      emcm -S "$d" -B "$b" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
      cmake --build "$b" --parallel 6 && cmake --install "$b" ;;
    harfbuzz)
      emcm -S "$d" -B "$b" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
        -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF
      cmake --build "$b" --parallel 6 && cmake --install "$b" ;;
    fribidi)
      (cd "$b" && emconfigure "$d/configure" --prefix="$prefix" --disable-shared --enable-static \
        CFLAGS="$cflags" >/dev/null && make -s -C lib install >/dev/null && make -s install-pkgconfigDATA >/dev/null) ;;
    libunibreak)
      (cd "$b" && emconfigure "$d/configure" --prefix="$prefix" --disable-shared --enable-static \
        CFLAGS="$cflags" >/dev/null && make -s install >/dev/null) ;;
    utf8proc)
      cp "$d/utf8proc.h" "$prefix/include/"
      extra_cflags="-DUTF8PROC_STATIC" archive utf8proc "$d" utf8proc.c ;;
    libogg | libvorbis | flac | opus)
      local extra=()
      case "$p" in
        flac) extra=(--disable-cpplibs --disable-programs --disable-examples --disable-doxygen-docs --disable-xmms-plugin --disable-ogg --disable-asm-optimizations) ;;
        opus) extra=(--disable-doc --disable-extra-programs --disable-intrinsics --disable-rtcd --disable-stack-protector) ;;
        libvorbis) extra=(--disable-docs --disable-examples) ;;
      esac
      settle_autotools "$d"
      (cd "$b" && emconfigure "$d/configure" --prefix="$prefix" --disable-shared \
        --enable-static "${extra[@]}" CFLAGS="$cflags" >/dev/null && make -s -j6 >/dev/null && make -s install >/dev/null) ;;
    libsndfile)
      # WAV and Ogg/Vorbis are what the game plays; the codec set it links is the library's whole one.
      emcm -S "$d" -B "$b" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF \
        -DENABLE_MPEG=OFF -DINSTALL_MANPAGES=OFF -DBUILD_REGTEST=OFF -DENABLE_EXTERNAL_LIBS=ON
      cmake --build "$b" --parallel 6 && cmake --install "$b" ;;
    kissfft)
      emcm -S "$d" -B "$b" -DKISSFFT_DATATYPE=float -DKISSFFT_STATIC=ON -DKISSFFT_TEST=OFF -DKISSFFT_TOOLS=OFF \
        -DKISSFFT_PKGCONFIG=ON -DKISSFFT_OPENMP=OFF
      cmake --build "$b" --parallel 6 && cmake --install "$b" ;;
  esac
}

build_libraries() {
  mkdir -p "$deps/stamps"
  for p in "${sources[@]}"; do
    [ -f "$deps/stamps/$p" ] && continue
    echo "web.sh: building $p for the browser"
    build_one "$p" >"$deps/build-$p.log" 2>&1 || {
      tail -30 "$deps/build-$p.log" >&2
      echo "web.sh: $p failed (log: $deps/build-$p.log)" >&2
      exit 1
    }
    touch "$deps/stamps/$p"
  done
}

install_packages
make_sdk
[ "${1:-}" = fetch ] && { fetch_sources; exit 0; }
web_env
fetch_sources
build_libraries
[ "${1:-}" = setup ] && exit 0

# The packaged folder comes from the desktop build's generators (art, sounds, fonts).
cmake --preset release >/dev/null
cmake --build --preset release --parallel "${BB_JOBS:-6}" --target bb_assets bb_art bb_fonts bb_sounds bb_default_content bb_game_config
cmake --preset web >/dev/null
cmake --build --preset web --parallel "${BB_JOBS:-6}"
echo "web.sh: the page is in $root/build/web/web/"
