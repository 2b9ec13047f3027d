// Attach-on-demand for threads that call into the JVM.
#include "engine/jni/JniThreadEnv.hpp"

#include "engine/core/Log.hpp"

namespace qm {

// Finds the calling thread's JNIEnv, attaching the thread if needed, and detaches on destruction
// only what it attached itself; when that fails, env_ is left null.
JniThreadEnv::JniThreadEnv(JavaVM* vm) : vm_(vm) {
    if (!vm_) return;
    void* env = nullptr;
    const jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        return;
    }
    if (state != JNI_EDETACHED) {
        Log::warning("the Java VM does not support JNI 1.6");
        return;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("quillmark-native"), nullptr};
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, other JDK headers as void**.
    const jint attached = vm_->AttachCurrentThread(&env_, &args);
#else
    const jint attached = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), &args);
#endif
    if (attached != JNI_OK) {
        Log::warning("could not attach this thread to the Java VM");
        env_ = nullptr;
        return;
    }
    // A nested instance finds the thread attached and leaves this unset, so the outer one keeps
    // its environment.
    attachedHere_ = true;
}

JniThreadEnv::~JniThreadEnv() {
    if (attachedHere_) vm_->DetachCurrentThread();
}

}  // namespace qm
