// The native library's start: what the host's load hook calls once.
#pragma once

class AppDelegate;

// Logs one debug line under the tag "main" and makes the application object, which lives
// until the process ends.
void quillmarkNativeInit();
// The application object made by quillmarkNativeInit, or null before it ran.
AppDelegate* quillmarkApplication();
