// The JSON library, included the one way the game includes it.
#pragma once

// RapidJSON 1.1's internal stack adds offsets to its still-null start pointer on the first
// push (fixed in later releases). It works, but the undefined-behaviour sanitizer stops on it,
// so that one check is switched off for the library's own functions.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
