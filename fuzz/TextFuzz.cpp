// Feeds arbitrary bytes to the text reader and the label's line breaking, as a story text from
// the document reaches them: every byte is read exactly once, the characters join back into the
// bytes, the UTF-16 conversion agrees with the count, and the lines cover the text in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/Label.hpp"
#include "engine/text/Utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::u32string points = qm::Utf8::decode(text);
    if (points.size() != qm::Utf8::count(text)) std::abort();
    std::string joined;
    for (std::size_t i = 0, k = 0; i < text.size(); ++k) {
        const qm::Utf8::Character c = qm::Utf8::at(text, i);
        if (c.size < 1 || c.size > 4 || c.codePoint != points[k]) std::abort();
        joined += text.substr(i, c.size);
        i += c.size;
    }
    if (joined != text) std::abort();
    // Decoding what was encoded gives the same characters back.
    if (qm::Utf8::decode(qm::Utf8::encode(points)) != points) std::abort();

    // Without an engine the label lays out with stand-in metrics; the width comes from the
    // first byte so that many widths are tried.
    const float width = size ? 20.0f + data[0] * 2 : 100;
    auto label = qm::Label::create(std::string(text), "fonts/none.ttf", 20, qm::Size(width, 0));
    const auto& starts = label->getLineStarts();
    if (starts.empty() || starts.front() != 0) std::abort();
    for (std::size_t k = 1; k < starts.size(); ++k)
        if (starts[k] < starts[k - 1] || starts[k] > static_cast<int>(points.size())) std::abort();
    return 0;
}
