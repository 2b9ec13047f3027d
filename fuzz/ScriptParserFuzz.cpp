// Feeds arbitrary bytes to the script parser: it must never crash, hang or read out of bounds,
// and whatever it accepts must be well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/ScriptDriver.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const ScriptDriver::ParseResult result = ScriptDriver::parse(source);
    if (!result.ok) {
        // A refused script names a line that exists and carries no half-parsed commands.
        if (result.errorLine < 1 || result.error.empty() || !result.script.commands.empty())
            std::abort();
        return 0;
    }
    int lastLine = 0;
    for (const auto& c : result.script.commands) {
        if (c.line <= lastLine) std::abort();
        lastLine = c.line;
        using Op = ScriptDriver::Op;
        const bool textual =
            c.op == Op::TapOn || c.op == Op::Expect || c.op == Op::Shot || c.op == Op::Dump;
        if (textual && c.text.empty()) std::abort();
    }
    return 0;
}
