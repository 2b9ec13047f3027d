# The JNI host backend, built when a JDK is present (it always is on our machines).
find_package(JNI QUIET)
quillmark_glob(JNI_SOURCES engine/jni)
if(JNI_FOUND AND JNI_SOURCES)
  add_library(quillmark_jni STATIC ${JNI_SOURCES})
  target_include_directories(quillmark_jni PRIVATE ${JNI_INCLUDE_DIRS})
  target_link_libraries(quillmark_jni PUBLIC quillmark_game PRIVATE ${JNI_LIBRARIES})
endif()
