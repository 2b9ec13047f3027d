# The JNI host backend and the JDK it is built and tested against: Debian's OpenJDK 17, chosen
# explicitly because another JDK may be installed beside it. -DJAVA_HOME=... picks another.
set(QUILLMARK_DEBIAN_JDK /usr/lib/jvm/java-17-openjdk-amd64)
if(NOT JAVA_HOME AND IS_DIRECTORY ${QUILLMARK_DEBIAN_JDK})
  set(JAVA_HOME ${QUILLMARK_DEBIAN_JDK})
endif()
find_package(JNI QUIET)
find_program(QUILLMARK_JAVAC javac HINTS ${JAVA_HOME}/bin NO_DEFAULT_PATH)
if(NOT QUILLMARK_JAVAC)
  find_program(QUILLMARK_JAVAC javac)
endif()

# The host activity's class path. The native callbacks are exported under its JNI-mangled
# form, so both are derived from this one setting.
set(QUILLMARK_HOST_ACTIVITY_CLASS "com/quillmark/app/HostActivity" CACHE STRING
    "Class path of the Java host activity")
string(REPLACE "_" "_1" QUILLMARK_JNI_CLASS_SYMBOL "${QUILLMARK_HOST_ACTIVITY_CLASS}")
string(REPLACE "/" "_" QUILLMARK_JNI_CLASS_SYMBOL "${QUILLMARK_JNI_CLASS_SYMBOL}")
if(NOT QUILLMARK_HOST_ACTIVITY_CLASS STREQUAL "com/quillmark/app/HostActivity")
  target_compile_definitions(quillmark_game PUBLIC
    QUILLMARK_HOST_ACTIVITY_CLASS="${QUILLMARK_HOST_ACTIVITY_CLASS}")
endif()

# The engine's JNI backend knows no game; the phone's exports and application (platform/android)
# are built on it for the desktop JVM test.
quillmark_glob(JNI_SOURCES engine/jni)
quillmark_glob(ANDROID_SOURCES platform/android)
if(JNI_FOUND AND JNI_SOURCES)
  add_library(quillmark_jni STATIC ${JNI_SOURCES})
  target_include_directories(quillmark_jni PUBLIC ${JNI_INCLUDE_DIRS})
  target_link_libraries(quillmark_jni PUBLIC quillmark_engine ${JAVA_JVM_LIBRARY})

  # Objects rather than an archive: nothing in the executable refers to the exported native
  # methods, and an archive member nobody refers to would be left out.
  add_library(quillmark_android OBJECT ${ANDROID_SOURCES})
  target_compile_definitions(quillmark_android PRIVATE
    QUILLMARK_JNI_CLASS_SYMBOL=${QUILLMARK_JNI_CLASS_SYMBOL})
  target_link_libraries(quillmark_android PUBLIC quillmark_game quillmark_jni)
elseif(JNI_SOURCES)
  message(WARNING "No JDK found: the JNI host backend and its test are not built")
endif()
