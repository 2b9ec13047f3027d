# The JVM test: our stand-in Java host classes compiled with javac, the JVM linked in, and the
# native methods exported from the executable so the VM can find them.
if(NOT TARGET quillmark_jni OR NOT QUILLMARK_JAVAC)
  return()
endif()

file(GLOB_RECURSE qm_java_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/jni/java/*.java)
set(qm_java_classes ${CMAKE_CURRENT_BINARY_DIR}/jni-classes)
add_custom_command(
  OUTPUT ${qm_java_classes}/built.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${qm_java_classes}
  COMMAND ${QUILLMARK_JAVAC} -encoding UTF-8 -Xlint:all -d ${qm_java_classes} ${qm_java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${qm_java_classes}/built.stamp
  DEPENDS ${qm_java_sources}
  COMMENT "Compiling the Java host classes for the JNI test"
  VERBATIM)
add_custom_target(tests_jni_classes DEPENDS ${qm_java_classes}/built.stamp)

add_dependencies(${target} tests_jni_classes)
target_link_libraries(${target} PRIVATE quillmark_jni)
target_compile_definitions(${target} PRIVATE QUILLMARK_JNI_CLASSES="${qm_java_classes}")
set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
