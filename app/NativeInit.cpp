// The native library's start: one log line and the application object.
#include "app/NativeInit.hpp"

#include "app/AppDelegate.hpp"
#include "engine/Log.hpp"

namespace {
// Deliberately never freed: the application object lives as long as the process.
AppDelegate* gApplication = nullptr;
}  // namespace

void quillmarkNativeInit() {
    qm::Log::debug("native library loaded", "main");
    if (!gApplication) gApplication = new AppDelegate();
}

AppDelegate* quillmarkApplication() {
    return gApplication;
}
