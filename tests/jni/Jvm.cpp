// Starts the test JVM with the stand-in host classes on its class path.
#include "tests/jni/Jvm.hpp"

#include <gtest/gtest.h>

#include <mutex>

#include "engine/core/Log.hpp"

// The JVM keeps what it allocates for its own life and reaches it from memory the leak checker
// does not scan: not ours to report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjimage.so\nleak:libzip.so\n";
}

// The JVM is not built for the thread checker: its own threads (the collector, the VM thread)
// share memory through barriers and safepoints the checker cannot see. Only reports with a
// frame inside libjvm are silenced. The native callbacks are entered from the JVM's generated
// stubs, not from libjvm, so a race in our code on a Java thread is still reported.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libjvm.so\n";
}

namespace jvmtest {

namespace {

JavaVM* gVm = nullptr;
std::vector<std::string> gLoadLog;

// Java strings made here use plain ASCII only, so modified UTF-8 is exact for them.
jclass hostClass(JNIEnv* e) {
    jclass type = e->FindClass(kHost);
    if (!type) {
        e->ExceptionDescribe();
        std::abort();
    }
    return type;
}

void check(JNIEnv* e) {
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        std::abort();
    }
}

void setStaticString(const char* field, const std::string& value) {
    JNIEnv* e = env();
    jclass type = hostClass(e);
    jfieldID id = e->GetStaticFieldID(type, field, "Ljava/lang/String;");
    check(e);
    jstring text = e->NewStringUTF(value.c_str());
    e->SetStaticObjectField(type, id, text);
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(type);
}

// Calls one of the host class's static methods that take nothing and answer yes or no.
bool callStaticBoolean(const char* method) {
    JNIEnv* e = env();
    jclass type = hostClass(e);
    jmethodID id = e->GetStaticMethodID(type, method, "()Z");
    const bool answer = e->CallStaticBooleanMethod(type, id);
    check(e);
    e->DeleteLocalRef(type);
    return answer;
}

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + QUILLMARK_JNI_CLASSES;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            // Misuse of JNI (a pending exception ignored, a stale reference) becomes loud.
            {const_cast<char*>("-Xcheck:jni"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_10;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* e = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&e), &args), JNI_OK);

        // Initialising the host class loads the native library, which runs its load hook.
        std::mutex mutex;
        qm::Log::setSink([&](qm::Log::Level, std::string_view tag, std::string_view line) {
            std::lock_guard lock(mutex);
            gLoadLog.push_back(std::string(tag) + ": " + std::string(line));
        });
        jclass type = hostClass(e);
        jmethodID take = e->GetStaticMethodID(type, "takeCalls", "()[B");
        check(e);
        (void)take;
        e->DeleteLocalRef(type);
        qm::Log::setSink({});
    }
    // The VM stays until the process ends: a VM cannot be made twice in one process.
};

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

JavaVM* vm() {
    return gVm;
}

JNIEnv* env() {
    void* e = nullptr;
    if (!gVm || gVm->GetEnv(&e, JNI_VERSION_1_6) != JNI_OK) std::abort();
    return static_cast<JNIEnv*>(e);
}

const std::vector<std::string>& loadLog() {
    return gLoadLog;
}

std::vector<std::string> takeCalls() {
    JNIEnv* e = env();
    jclass type = hostClass(e);
    jmethodID take = e->GetStaticMethodID(type, "takeCalls", "()[B");
    auto bytes = static_cast<jbyteArray>(e->CallStaticObjectMethod(type, take));
    check(e);
    std::string text(static_cast<size_t>(e->GetArrayLength(bytes)), '\0');
    e->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                          reinterpret_cast<jbyte*>(text.data()));
    e->DeleteLocalRef(bytes);
    e->DeleteLocalRef(type);
    std::vector<std::string> calls;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        calls.push_back(text.substr(start, end - start));
    return calls;
}

bool stringsReleased() {
    return callStaticBoolean("stringsReleased");
}

void forgetStrings() {
    JNIEnv* e = env();
    jclass type = hostClass(e);
    e->CallStaticVoidMethod(type, e->GetStaticMethodID(type, "forgetStrings", "()V"));
    check(e);
    e->DeleteLocalRef(type);
}

void setReadyVideo(bool ready) {
    JNIEnv* e = env();
    jclass type = hostClass(e);
    e->SetStaticBooleanField(type, e->GetStaticFieldID(type, "readyVideo", "Z"),
                             ready ? JNI_TRUE : JNI_FALSE);
    check(e);
    e->DeleteLocalRef(type);
}

void setLanguageCode(const std::string& code) {
    setStaticString("languageCode", code);
}

void setThrowingMethod(const std::string& name) {
    setStaticString("throwIn", name);
}

bool fireCallbacksFromJavaThread() {
    return callStaticBoolean("fireCallbacksFromThread");
}

}  // namespace jvmtest
