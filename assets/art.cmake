# Pictures: every SVG under art/ is rendered to a PNG beside its copy in <assets>/art/ at build time.
# Sizes by folder: ball icons 256x256, ground backgrounds (bg*.svg) 540x960, scenery sprites 256x256.
find_program(BB_RSVG_CONVERT rsvg-convert)
set(_bb_art_outputs)
if(NOT BB_RSVG_CONVERT)
  message(WARNING "rsvg-convert not found (Debian package librsvg2-bin); the pictures are not rendered")
else()
  file(GLOB_RECURSE _bb_svgs CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/art/*.svg)
  foreach(_bb_svg ${_bb_svgs})
    get_filename_component(_bb_stem ${_bb_svg} NAME_WE)
    if(_bb_stem MATCHES "^bg[0-9]+$")
      set(_bb_size -w 540 -h 960)
    else()
      set(_bb_size -w 256 -h 256)
    endif()
    string(REGEX REPLACE "\\.svg$" ".png" _bb_png ${_bb_svg})
    get_filename_component(_bb_png_dir ${BB_ASSETS_BUILD_DIR}/${_bb_png} DIRECTORY)
    add_custom_command(OUTPUT ${BB_ASSETS_BUILD_DIR}/${_bb_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_bb_png_dir}
      COMMAND ${BB_RSVG_CONVERT} ${_bb_size} -o ${BB_ASSETS_BUILD_DIR}/${_bb_png} ${CMAKE_CURRENT_SOURCE_DIR}/${_bb_svg}
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${_bb_svg}
      VERBATIM)
    list(APPEND _bb_art_outputs ${BB_ASSETS_BUILD_DIR}/${_bb_png})
  endforeach()
endif()
add_custom_target(bb_art ALL DEPENDS ${_bb_art_outputs})
