# Copies assets/ into the build tree and adds the system's IPA Gothic font as fonts/.
# IPA Gothic for Japanese; its proportional sibling reads better for English text.
set(QUILLMARK_FONT_DIR "/usr/share/fonts/opentype/ipafont-gothic" CACHE PATH
    "Folder of the Japanese TrueType fonts copied into the build's assets")
add_custom_target(quillmark_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUILLMARK_FONT_DIR}/ipag.ttf
          ${QUILLMARK_FONT_DIR}/ipagp.ttf ${CMAKE_BINARY_DIR}/assets/fonts/
  COMMENT "Copying assets")
if(TARGET quillmark)
  add_dependencies(quillmark quillmark_assets)
endif()
