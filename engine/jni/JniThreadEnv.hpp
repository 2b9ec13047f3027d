// The calling thread's JNIEnv for one scope, attaching the thread to the VM only if needed.
#pragma once

#include <jni.h>

namespace qm {

// A thread that was not attached is attached for the scope and detached again at its end, so
// a call from a plain native thread leaves no Java thread behind. A thread that was already
// attached (a Java thread, or one attached by its owner) is left as it was.
class JniThreadEnv {
public:
    explicit JniThreadEnv(JavaVM* vm);
    ~JniThreadEnv();
    JniThreadEnv(const JniThreadEnv&) = delete;
    JniThreadEnv& operator=(const JniThreadEnv&) = delete;

    // Null when there is no VM or it refused to attach the thread.
    JNIEnv* get() const { return env_; }
    bool attachedHere() const { return attachedHere_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

}  // namespace qm
