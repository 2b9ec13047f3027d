# The end-to-end runs start the real quillmark program.
target_compile_definitions(${target} PRIVATE QUILLMARK_BINARY="$<TARGET_FILE:quillmark>")
add_dependencies(${target} quillmark)
