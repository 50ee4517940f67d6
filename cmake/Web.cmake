# The browser build (preset web, emscripten): the game only, against the libraries that
# scripts/web.sh builds from Debian's source packages into BB_WEB_PREFIX. The packaged folder
# comes from a desktop build's generators (BB_WEB_ASSETS_DIR), since those run on the host.
set(BB_WEB_PREFIX "$ENV{BB_WEB_PREFIX}" CACHE PATH "Prefix of the browser build's C libraries (scripts/web.sh)")
set(BB_WEB_ASSETS_DIR "${CMAKE_SOURCE_DIR}/build/release/assets" CACHE PATH "Packaged folder the page ships")
if(NOT EXISTS "${BB_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in '${BB_WEB_PREFIX}': run scripts/web.sh")
endif()

# Every object shares the page's memory with the worker threads; exceptions are caught as on desktop.
set(BB_WEB_FLAGS -pthread -fexceptions -sUSE_SDL=0)
add_compile_options(${BB_WEB_FLAGS})
add_link_options(${BB_WEB_FLAGS})
# The missing C++20 pieces of the toolchain's C++ library (platform/web/StdCompat.h).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/std)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/StdCompat.h")
# The coroutines TS is that toolchain's coroutine support.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# bb_web_library(target LIBS name... [INCLUDES dir...]): a library of the web prefix, under the
# target name the desktop build gets from its package lookups.
function(bb_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(_files)
  foreach(_lib ${ARG_LIBS})
    list(APPEND _files ${BB_WEB_PREFIX}/lib/lib${_lib}.a)
  endforeach()
  set(_includes ${BB_WEB_PREFIX}/include)
  foreach(_dir ${ARG_INCLUDES})
    list(APPEND _includes ${BB_WEB_PREFIX}/include/${_dir})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${_files}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${_includes}")
endfunction()

bb_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES SDL2)
bb_web_library(PkgConfig::FREETYPE LIBS freetype INCLUDES freetype2)
bb_web_library(PkgConfig::HARFBUZZ LIBS harfbuzz freetype INCLUDES harfbuzz)
bb_web_library(PkgConfig::FRIBIDI LIBS fribidi INCLUDES fribidi)
bb_web_library(PkgConfig::UNIBREAK LIBS unibreak)
bb_web_library(PkgConfig::UTF8PROC LIBS utf8proc)
bb_web_library(PkgConfig::SNDFILE LIBS sndfile FLAC opus vorbisenc vorbisfile vorbis ogg)
bb_web_library(PkgConfig::KISSFFT LIBS kissfft-float INCLUDES kissfft)
bb_web_library(SQLite::SQLite3 LIBS sqlite3)
# Header-only libraries come from the host's Debian packages.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-headers)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/host-headers/nlohmann SYMBOLIC)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/host-headers)
set(STB_INCLUDE_DIR /usr/include/stb)
# What the browser gives instead: GL ES 3.0 is WebGL2, HTTP is the page's fetch (platform/net),
# the hashes and random bytes are the engine's own (platform/crypto), threads are web workers.
foreach(_none PkgConfig::EPOXY PkgConfig::EGL CURL::libcurl OpenSSL::Crypto Threads::Threads)
  add_library(${_none} INTERFACE IMPORTED GLOBAL)
endforeach()

set(BB_ASSETS_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets)
set(BB_ASSETS_BUILD_DIR ${BB_WEB_ASSETS_DIR})
add_subdirectory(src)
add_subdirectory(web)
