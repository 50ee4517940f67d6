# The packaged game configuration: assets/config/GameConfig.json with the build's server address,
# catalogue path and key filled in, enciphered into <assets>/GameConfig.txt by the content tool.
set(BB_LINK_SERVER "http://127.0.0.1:8765/" CACHE STRING "Content server base address (LINK_SERVER)")
# The leaderboard service (LEADERBOARD_URL); the board number is BB_LEADERBOARD_MODE (LEADERBOARD_MODE_ID).
set(BB_LEADERBOARD_URL "http://127.0.0.1:8766/" CACHE STRING "Leaderboard service base address (LEADERBOARD_URL)")
# Outside links, authored per build; an empty link hides its button.
set(BB_POLICY_URL "" CACHE STRING "Privacy policy page (POLICY_URL)")
set(BB_FANPAGE_URL "" CACHE STRING "Fan page of the profile tab (FANPAGE_URL)")
set(BB_MORE_GAMES_URL "" CACHE STRING "More-games page of the profile tab (MORE_GAMES_URL)")

set(_bb_config_plain ${CMAKE_BINARY_DIR}/config/GameConfig.json)
set(_bb_config_packaged ${BB_ASSETS_BUILD_DIR}/GameConfig.txt)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/config/GameConfig.json ${_bb_config_plain} @ONLY)
add_custom_command(OUTPUT ${_bb_config_packaged}
  COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:beatbound-content> -DINPUT=${_bb_config_plain}
          -DOUTPUT=${_bb_config_packaged} -DPASS=${BB_GAME_CONFIG_PASS}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/config/EncipherConfig.cmake
  DEPENDS ${_bb_config_plain} beatbound-content ${CMAKE_CURRENT_SOURCE_DIR}/config/EncipherConfig.cmake
  COMMENT "Enciphering the game configuration")
add_custom_target(bb_game_config ALL DEPENDS ${_bb_config_packaged})
