// The native library's start: one log line and the application object.
#include "app/NativeInit.hpp"

#include "app/AppDelegate.hpp"
#include "engine/core/Log.hpp"

namespace {
// Deliberately never freed: the application object lives as long as the process.
AppDelegate* gApplication = nullptr;
}  // namespace

void quillmarkNativeInit(std::unique_ptr<AppDelegate> application) {
    qm::Log::debug("native library loaded", "main");
    if (gApplication) return;
    gApplication = application ? application.release() : new AppDelegate();
}

AppDelegate* quillmarkApplication() {
    return gApplication;
}
