// The load hook the VM finds in this test executable: the engine's part of the phone's hook
// (keep the VM, remember the host's class loader), with no game behind it.
#include <jni.h>

#include "engine/jni/JniHostBackend.hpp"
#include "tests/jni/Jvm.hpp"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_quillmark(JavaVM* vm, void* /*reserved*/) {
    qm::JniHostBackend::setLoadedVm(vm);
    qm::JniHostBackend::rememberClassLoader(vm, jvmtest::kHost);
    return JNI_VERSION_1_8;
}
