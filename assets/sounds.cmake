# Sounds: every clip that data/sounds.json lists is synthesised by beatbound-assetgen into
# <assets>/sounds/<name>.wav at build time (the recipes live in tools/assetgen/SoundTable.cpp).
set(_bb_sound_list ${CMAKE_CURRENT_SOURCE_DIR}/data/sounds.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_bb_sound_list})
file(READ ${_bb_sound_list} _bb_sound_json)
set(_bb_sound_names)
set(_bb_sound_outputs)
foreach(_bb_group effects music)
  string(JSON _bb_count LENGTH "${_bb_sound_json}" ${_bb_group})
  math(EXPR _bb_last "${_bb_count} - 1")
  foreach(_bb_i RANGE ${_bb_last})
    string(JSON _bb_name GET "${_bb_sound_json}" ${_bb_group} ${_bb_i} name)
    string(JSON _bb_clip GET "${_bb_sound_json}" ${_bb_group} ${_bb_i} clip)
    if(NOT _bb_clip STREQUAL "sounds/${_bb_name}.wav")
      message(WARNING "data/sounds.json: the clip of ${_bb_name} should be sounds/${_bb_name}.wav")
    endif()
    list(APPEND _bb_sound_names ${_bb_name})
    list(APPEND _bb_sound_outputs ${BB_ASSETS_BUILD_DIR}/sounds/${_bb_name}.wav)
  endforeach()
endforeach()
add_custom_command(OUTPUT ${_bb_sound_outputs}
  COMMAND beatbound-assetgen ${BB_ASSETS_BUILD_DIR}/sounds ${_bb_sound_names}
  DEPENDS beatbound-assetgen ${_bb_sound_list}
  COMMENT "Synthesising the packaged sounds"
  VERBATIM)
add_custom_target(bb_sounds ALL DEPENDS ${_bb_sound_outputs})
