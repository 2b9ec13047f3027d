# Copies assets/ into the build tree and adds the system's IPA Gothic font as fonts/.
set(QUILLMARK_FONT_SOURCE "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" CACHE FILEPATH
    "Japanese TrueType font copied into the build's assets")
add_custom_target(quillmark_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUILLMARK_FONT_SOURCE}
          ${CMAKE_BINARY_DIR}/assets/fonts/ipag.ttf
  COMMENT "Copying assets")
if(TARGET quillmark)
  add_dependencies(quillmark quillmark_assets)
endif()
