// Class paths of the host activity and its reachability helper, fixed at build time.
#pragma once

#ifndef QUILLMARK_HOST_ACTIVITY_CLASS
#define QUILLMARK_HOST_ACTIVITY_CLASS "com/quillmark/app/HostActivity"
#endif

#ifndef QUILLMARK_REACHABILITY_CLASS
#define QUILLMARK_REACHABILITY_CLASS "com/quillmark/app/Reachability"
#endif

// The native callbacks' exported names follow the host activity's class path, so both must
// change together.
inline constexpr const char* kHostActivityClass = QUILLMARK_HOST_ACTIVITY_CLASS;
inline constexpr const char* kReachabilityClass = QUILLMARK_REACHABILITY_CLASS;
