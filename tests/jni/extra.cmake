# The JVM test of the engine's JNI backend: our stand-in Java host classes compiled with javac,
# the JVM linked in, and the test's load hook exported from the executable so the VM finds it.
if(NOT TARGET quillmark_jni OR NOT QUILLMARK_JAVAC)
  return()
endif()
include(${CMAKE_CURRENT_SOURCE_DIR}/jni/JavaHostClasses.cmake)

add_dependencies(${target} tests_jni_classes)
target_link_libraries(${target} PRIVATE quillmark_jni)
target_compile_definitions(${target} PRIVATE QUILLMARK_JNI_CLASSES="${QUILLMARK_JNI_TEST_CLASSES}")
set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
