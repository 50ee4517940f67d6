# The packaged default song (first launch) and the fallback catalogue, made by the content tool.
set(_bb_default_outputs ${BB_ASSETS_BUILD_DIR}/Default.txt ${BB_ASSETS_BUILD_DIR}/song_1000_default.ogg
    ${BB_ASSETS_BUILD_DIR}/beat_1000_default.json ${BB_ASSETS_BUILD_DIR}/config_list_song_1.0.0.txt)
add_custom_command(OUTPUT ${_bb_default_outputs}
  COMMAND $<TARGET_FILE:beatbound-content> package ${BB_ASSETS_BUILD_DIR}
  DEPENDS beatbound-content
  COMMENT "Packaged default song and catalogue"
  VERBATIM)
add_custom_target(bb_default_content ALL DEPENDS ${_bb_default_outputs})
