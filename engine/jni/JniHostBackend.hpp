// Host calls over JNI: static methods of the host's Java classes, looked up at every call.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/HostBackend.hpp"

namespace qm {

// Signatures may use the argument types I, F, Z and Ljava/lang/String; and the return types
// V, I, F, Z and Ljava/lang/String;. Strings cross as UTF-16 (see Utf16.hpp). A class or method
// that cannot be found gives nullopt; so does a call whose Java method throws (the exception
// is logged as a warning and cleared) or whose arguments do not match the signature. Every
// local reference made for a call is released before it returns.
// Callable from any thread: a thread that is not attached to the VM is attached for the call.
class JniHostBackend : public HostBackend {
public:
    // `javaVm` is the JavaVM*; it must outlive the backend.
    explicit JniHostBackend(void* javaVm);

    std::optional<HostValue> invoke(const std::string& classPath, const std::string& name,
                                    const std::string& signature,
                                    const std::vector<HostValue>& args) override;

    // The VM that loaded the native library (set by the load hook); null before.
    static void* loadedVm();
    static void setLoadedVm(void* javaVm);

    // Keeps a global reference to the class loader that sees `classPath` from the calling
    // thread. A thread the native side attached itself only sees the system class loader, which
    // on the phone does not know the app's classes; lookups that fail there ask this loader.
    // Call it from the load hook, where the app's loader is the one in charge.
    static bool rememberClassLoader(void* javaVm, const std::string& classPath);

private:
    void* javaVm_;
};

}  // namespace qm
