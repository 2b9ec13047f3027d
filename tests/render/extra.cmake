# The window and audio tests feed SDL events and sounds in directly.
target_link_libraries(${target} PRIVATE PkgConfig::SDL2)
