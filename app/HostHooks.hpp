// The lower layers' hooks pointed at the host: they ask through these instead of including it.
#pragma once

// Localize reads the host's language code; the remote settings, once in, have the host
// prepare its rectangle ads. Game thread; calling it again changes nothing.
void connectHostHooks();
