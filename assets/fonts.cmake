# Fonts for the text engine, copied from Debian's font packages into <assets>/fonts/ at build time.
set(_bb_font_sources
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf)
set(_bb_font_dir ${BB_ASSETS_BUILD_DIR}/fonts)
file(MAKE_DIRECTORY ${_bb_font_dir})
set(_bb_font_outputs)
foreach(_bb_font ${_bb_font_sources})
  get_filename_component(_bb_font_name ${_bb_font} NAME)
  if(EXISTS ${_bb_font})
    add_custom_command(OUTPUT ${_bb_font_dir}/${_bb_font_name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_bb_font} ${_bb_font_dir}/${_bb_font_name}
      DEPENDS ${_bb_font}
      COMMENT "Copying font ${_bb_font_name}")
    list(APPEND _bb_font_outputs ${_bb_font_dir}/${_bb_font_name})
  else()
    message(WARNING "Font ${_bb_font} is missing; install the packages listed in scripts/setup.sh")
  endif()
endforeach()
add_custom_target(bb_fonts ALL DEPENDS ${_bb_font_outputs})
