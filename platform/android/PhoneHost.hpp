// The phone's host: the Java activity, reached over JNI.
#pragma once

namespace qm {
class Engine;
}

// Makes the VM that loaded the native library `engine`'s host backend, so the game's host
// calls reach the activity. The phone's start-up calls it once it has made the engine (the
// load hook has run by then), before the application finishes launching.
void installPhoneHost(qm::Engine& engine);
