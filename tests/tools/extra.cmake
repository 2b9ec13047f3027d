# The checker is a tool, not part of the game library, so its tests compile it themselves;
# the bundled documents and assets must pass it.
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tools/check/ContentChecker.cpp
                                 ${CMAKE_SOURCE_DIR}/tools/check/AuthorSheet.cpp)
target_link_libraries(${target} PRIVATE PkgConfig::SDL2)
if(TARGET quillmark-check)
  add_test(NAME content_check_ja
    COMMAND quillmark-check ${CMAKE_SOURCE_DIR}/endpoint/mirune/quillmark_ja.json
            --assets ${CMAKE_SOURCE_DIR}/assets)
  add_test(NAME content_check_en
    COMMAND quillmark-check ${CMAKE_SOURCE_DIR}/endpoint/mirune/quillmark_en.json
            --assets ${CMAKE_SOURCE_DIR}/assets)
endif()
