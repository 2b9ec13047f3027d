// What the host activity sees of the native library: the load hook and its native methods.
#include <jni.h>

#include <memory>
#include <string>
#include <string_view>

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "app/NativeInit.hpp"
#include "engine/core/Log.hpp"
#include "engine/jni/JniHostBackend.hpp"
#include "host/HostClasses.hpp"
#include "host/NativeCallbacks.hpp"
#include "platform/android/PhoneApplication.hpp"

// The exported names are Java_<class path, JNI-mangled>_<method>. The preprocessor cannot
// derive them from the class path string, so the build passes the mangled form beside it and
// the check below refuses to compile when the two disagree.
#ifndef QUILLMARK_JNI_CLASS_SYMBOL
#define QUILLMARK_JNI_CLASS_SYMBOL com_quillmark_app_HostActivity
#endif

#define QM_JNI_STR2(x) #x
#define QM_JNI_STR(x) QM_JNI_STR2(x)
#define QM_JNI_CAT2(a, b) a##b
#define QM_JNI_CAT(a, b) QM_JNI_CAT2(a, b)
#define QM_JNI_EXPORT(method) \
    QM_JNI_CAT(QM_JNI_CAT(QM_JNI_CAT(Java_, QUILLMARK_JNI_CLASS_SYMBOL), _), method)

namespace {

// JNI's name mangling for the characters a class path of ours may hold.
constexpr bool isMangledClassPath(std::string_view path, std::string_view symbol) {
    size_t j = 0;
    for (char c : path) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            if (j >= symbol.size() || symbol[j] != c) return false;
            ++j;
        } else if (c == '/') {
            if (j >= symbol.size() || symbol[j] != '_') return false;
            ++j;
        } else if (c == '_') {
            if (symbol.substr(j, 2) != "_1") return false;
            j += 2;
        } else {
            return false;
        }
    }
    return j == symbol.size();
}

static_assert(isMangledClassPath(kHostActivityClass, QM_JNI_STR(QUILLMARK_JNI_CLASS_SYMBOL)),
              "QUILLMARK_JNI_CLASS_SYMBOL must be the JNI-mangled QUILLMARK_HOST_ACTIVITY_CLASS");

#ifdef __ANDROID__
// On the phone the system log is logcat, with our tags as its tags.
void logToLogcat() {
    qm::Log::setSink([](qm::Log::Level level, std::string_view tag, std::string_view line) {
        int priority = ANDROID_LOG_DEBUG;
        if (level == qm::Log::Level::Info) priority = ANDROID_LOG_INFO;
        if (level == qm::Log::Level::Warning) priority = ANDROID_LOG_WARN;
        if (level == qm::Log::Level::Error) priority = ANDROID_LOG_ERROR;
        __android_log_write(priority, std::string(tag).c_str(), std::string(line).c_str());
    });
}
#endif

jint onLoad(JavaVM* vm) {
#ifdef __ANDROID__
    logToLogcat();
#endif
    qm::JniHostBackend::setLoadedVm(vm);
    // The loading thread runs under the app's class loader; threads we attach later won't.
    qm::JniHostBackend::rememberClassLoader(vm, kHostActivityClass);
    // The "main" log line and the application object.
    quillmarkNativeInit(std::make_unique<PhoneApplication>());
    return JNI_VERSION_1_6;
}

}  // namespace

extern "C" {

// Called by System.loadLibrary("quillmark") when the library is a shared object (the phone).
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return onLoad(vm);
}

// The same, when the library is linked into the executable that started the VM (desktop
// tests): the VM then looks for JNI_OnLoad_<library name> and wants at least version 1.8.
JNIEXPORT jint JNICALL JNI_OnLoad_quillmark(JavaVM* vm, void* /*reserved*/) {
    onLoad(vm);
#ifdef JNI_VERSION_1_8
    return JNI_VERSION_1_8;
#else
    return JNI_VERSION_1_6;
#endif
}

JNIEXPORT void JNICALL QM_JNI_EXPORT(adstirSuccess)(JNIEnv*, jclass) {
    NativeCallbacks::adstirSuccess();
}

JNIEXPORT void JNICALL QM_JNI_EXPORT(adstirFailed)(JNIEnv*, jclass) {
    NativeCallbacks::adstirFailed();
}

JNIEXPORT void JNICALL QM_JNI_EXPORT(confirmPositive)(JNIEnv*, jclass) {
    NativeCallbacks::confirmPositive();
}

JNIEXPORT void JNICALL QM_JNI_EXPORT(confirmNegative)(JNIEnv*, jclass) {
    NativeCallbacks::confirmNegative();
}

JNIEXPORT void JNICALL QM_JNI_EXPORT(adDidCompletePlaying)(JNIEnv*, jclass) {
    NativeCallbacks::adDidCompletePlaying();
}

JNIEXPORT void JNICALL QM_JNI_EXPORT(didCloseInterstitial)(JNIEnv*, jclass) {
    NativeCallbacks::didCloseInterstitial();
}

JNIEXPORT jboolean JNICALL QM_JNI_EXPORT(useOtherRectangleId)(JNIEnv*, jclass) {
    return NativeCallbacks::useOtherRectangleId() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
