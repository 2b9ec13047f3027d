# The phone's native side over the JVM of the JNI tests: the game with the phone's load hook and
# native methods, exported from the executable so the VM finds them.
if(NOT TARGET quillmark_android OR NOT QUILLMARK_JAVAC)
  return()
endif()
include(${CMAKE_CURRENT_SOURCE_DIR}/jni/JavaHostClasses.cmake)

target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/jni/Jvm.cpp)
add_dependencies(${target} tests_jni_classes)
target_link_libraries(${target} PRIVATE quillmark_android)
target_compile_definitions(${target} PRIVATE QUILLMARK_JNI_CLASSES="${QUILLMARK_JNI_TEST_CLASSES}")
set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
