// The native library's start: what the host's load hook calls once.
#pragma once

#include <memory>

class AppDelegate;

// Logs one debug line under the tag "main" and makes the application object, which lives
// until the process ends: `application` when given (a build's own kind), else a plain
// AppDelegate. Once there is one, later calls only log.
void quillmarkNativeInit(std::unique_ptr<AppDelegate> application = nullptr);
// The application object made by quillmarkNativeInit, or null before it ran.
AppDelegate* quillmarkApplication();
