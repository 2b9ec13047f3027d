# The stand-in Java host classes, compiled once with javac for both JVM tests (the engine's
# backend in jni/, the phone's exports in android/).
include_guard(GLOBAL)
file(GLOB_RECURSE qm_java_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/java/*.java)
set(qm_java_classes ${CMAKE_CURRENT_BINARY_DIR}/jni-classes)
add_custom_command(
  OUTPUT ${qm_java_classes}/built.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${qm_java_classes}
  COMMAND ${QUILLMARK_JAVAC} -encoding UTF-8 -Xlint:all -d ${qm_java_classes} ${qm_java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${qm_java_classes}/built.stamp
  DEPENDS ${qm_java_sources}
  COMMENT "Compiling the Java host classes for the JNI tests"
  VERBATIM)
add_custom_target(tests_jni_classes DEPENDS ${qm_java_classes}/built.stamp)
set(QUILLMARK_JNI_TEST_CLASSES ${qm_java_classes})
