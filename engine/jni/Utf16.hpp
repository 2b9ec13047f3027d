// UTF-8 to UTF-16 and back, for strings that cross into the JVM.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Java strings are UTF-16. JNI's own "UTF" functions use modified UTF-8, which encodes a
// character outside the Basic Multilingual Plane as two 3-byte surrogates, so we convert
// ourselves. Malformed input (bad bytes, overlong forms, lone surrogates) becomes U+FFFD;
// nothing is dropped silently and nothing reads past the end.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace qm
