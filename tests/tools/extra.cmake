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

# The include-direction check on two small trees: one that keeps the order, one that breaks
# it in each way the check knows.
set(_qm_includes ${CMAKE_CURRENT_LIST_DIR}/fixtures/includes)
add_test(NAME check_includes_clean
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/check-includes ${_qm_includes}/clean)
add_test(NAME check_includes_upward
  COMMAND sh -c "python3 '${CMAKE_SOURCE_DIR}/tools/check-includes' '${_qm_includes}/upward' > '${CMAKE_CURRENT_BINARY_DIR}/check-includes.out'; \
status=$?; diff -u '${_qm_includes}/upward.expected' '${CMAKE_CURRENT_BINARY_DIR}/check-includes.out' && test $status -eq 1")
