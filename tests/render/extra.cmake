# The window and audio tests feed SDL events and sounds in directly.
target_link_libraries(${target} PRIVATE PkgConfig::SDL2)
# ICU's line breaker judges the label's line breaks; the game itself does not use ICU.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
target_link_libraries(${target} PRIVATE PkgConfig::ICU)
