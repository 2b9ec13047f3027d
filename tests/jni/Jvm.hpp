// The one JVM of the JNI test process, started before the first test, and helpers that talk to
// the stand-in host classes directly (not through the code under test).
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace jvmtest {

constexpr const char* kHost = "com/quillmark/app/HostActivity";
constexpr const char* kReachability = "com/quillmark/app/Reachability";

JavaVM* vm();
// The calling thread's env; the test's main thread is attached for the whole run.
JNIEnv* env();

// Log lines written while the host class was loaded (its load hook ran then), as "tag: line".
const std::vector<std::string>& loadLog();

// The host calls recorded since the last take, one "name(args)" per call.
std::vector<std::string> takeCalls();
// True when no string that crossed the boundary is still referenced.
bool stringsReleased();
void forgetStrings();
void setReadyVideo(bool ready);
void setLanguageCode(const std::string& code);
// The host method of this name throws; "" for none.
void setThrowingMethod(const std::string& name);
// Fires every native callback from a new Java thread; returns useOtherRectangleId's answer.
bool fireCallbacksFromJavaThread();

}  // namespace jvmtest
