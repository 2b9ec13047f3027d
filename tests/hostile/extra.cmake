# Hostile input goes through the real quillmark program too, with the end-to-end helpers.
target_sources(${target} PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/e2e/GameProcess.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/e2e/SavedState.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/e2e/PlayScript.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/e2e/E2eFixture.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
target_compile_definitions(${target} PRIVATE QUILLMARK_BINARY="$<TARGET_FILE:quillmark>")
add_dependencies(${target} quillmark)
