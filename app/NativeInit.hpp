// The native library's start: what the host's load hook calls once.
#pragma once

// Logs one debug line under the tag "main" and makes the application object, which lives
// until the process ends. Returns it so the caller can drive its moments.
class AppDelegate;
AppDelegate* quillmarkNativeInit();
