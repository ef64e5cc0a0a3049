# The preview picture of the card tables' art kit, written by the build.
add_executable(card_kit_preview card_kit_preview_main.cpp)
target_link_libraries(card_kit_preview PRIVATE casino_resources_lib)

set(card_kit_preview_png ${CMAKE_CURRENT_BINARY_DIR}/preview/card_kit.png)
add_custom_command(
  OUTPUT ${card_kit_preview_png}
  COMMAND card_kit_preview ${card_kit_preview_png}
  DEPENDS card_kit_preview
  COMMENT "Drawing the card kit's preview"
  VERBATIM)
add_custom_target(card_kit_preview_picture ALL DEPENDS ${card_kit_preview_png})
