# Third-party notices: <assets>/legal/third_party_notices.txt, assembled at build time from the
# copyright files of the installed Debian packages that carry what the game ships. Each component
# is named by a file of it (a library or a font); dpkg tells the package, so a new package version
# or name is picked up by the next build instead of a notice going stale.
set(_bb_notice_components
  "SDL2|*/libSDL2-2.0.so.*"
  "FreeType|*/libfreetype.so.*"
  "HarfBuzz|*/libharfbuzz.so.*"
  "Graphite (used by HarfBuzz)|*/libgraphite2.so.*"
  "libpng (used by FreeType)|*/libpng16.so.*"
  "Brotli (used by FreeType)|*/libbrotlidec.so.*"
  "zlib|*/libz.so.*"
  "FriBidi|*/libfribidi.so.*"
  "libunibreak|*/libunibreak.so.*"
  "utf8proc|*/libutf8proc.so.*"
  "libsndfile|*/libsndfile.so.*"
  "KissFFT (beat analysis)|*/libkissfft-float.so.*"
  "Ogg|*/libogg.so.*"
  "Vorbis|*/libvorbis.so.*"
  "FLAC|*/libFLAC.so.*"
  "Opus|*/libopus.so.*"
  "mpg123|*/libmpg123.so.*"
  "LAME|*/libmp3lame.so.*"
  "libcurl|*/libcurl.so.4*"
  "OpenSSL|*/libcrypto.so.*"
  "SQLite|*/libsqlite3.so.*"
  "libepoxy (desktop builds)|*/libepoxy.so.*"
  "libglvnd EGL (headless rendering)|*/libEGL.so.1*"
  "nlohmann/json|*/nlohmann/json.hpp"
  "stb_image|*/stb/stb_image.h"
  "Noto Sans fonts|*/NotoSans-Regular.ttf"
  "Noto Sans CJK fonts|*/NotoSansCJK-Regular.ttc"
  "Font Awesome|*/fontawesome-webfont.ttf")

set(_bb_notice_entries)
set(_bb_notice_depends)
foreach(_bb_component ${_bb_notice_components})
  string(REPLACE "|" ";" _bb_parts "${_bb_component}")
  list(GET _bb_parts 0 _bb_name)
  list(GET _bb_parts 1 _bb_pattern)
  execute_process(COMMAND dpkg-query -S "${_bb_pattern}" OUTPUT_VARIABLE _bb_owner RESULT_VARIABLE _bb_rc
                  ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX MATCH "^[^:, ]+" _bb_package "${_bb_owner}")
  if(NOT _bb_rc EQUAL 0 OR NOT _bb_package OR NOT EXISTS /usr/share/doc/${_bb_package}/copyright)
    message(FATAL_ERROR "Third-party notices: no installed package with a copyright file holds ${_bb_pattern} "
                        "(${_bb_name}); run scripts/setup.sh")
  endif()
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${_bb_package} OUTPUT_VARIABLE _bb_version ERROR_QUIET)
  list(APPEND _bb_notice_entries "${_bb_name}|${_bb_package}|${_bb_version}")
  list(APPEND _bb_notice_depends /usr/share/doc/${_bb_package}/copyright)
endforeach()

set(_bb_notices ${BB_ASSETS_BUILD_DIR}/legal/third_party_notices.txt)
string(REPLACE ";" "^" _bb_notice_arg "${_bb_notice_entries}")
add_custom_command(OUTPUT ${_bb_notices}
  COMMAND ${CMAKE_COMMAND} "-DENTRIES=${_bb_notice_arg}" -DOUTPUT=${_bb_notices}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/legal/AssembleNotices.cmake
  DEPENDS ${_bb_notice_depends} ${CMAKE_CURRENT_SOURCE_DIR}/legal/AssembleNotices.cmake
  COMMENT "Assembling the third-party notices" VERBATIM)
add_custom_target(bb_legal_notices ALL DEPENDS ${_bb_notices})
