// Strict, size-capped, iterative JSON parsing shared by the stage, config and questionnaire
// loaders.
#include "content/JsonText.hpp"

#include <fmt/format.h>
#include "content/RapidJson.hpp"

#include "engine/core/Log.hpp"

std::string_view JsonText::untilNul(std::string_view text) {
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

bool JsonText::parse(rapidjson::Document& document, std::string_view text) {
    text = untilNul(text);
    if (text.size() > kMaxBytes) {
        qm::Log::warning(
            fmt::format("document of {} bytes refused (limit {})", text.size(), kMaxBytes));
        return false;
    }
    // A default string_view has no buffer at all; give the reader a real (empty) one.
    const char* begin = text.empty() ? "" : text.data();
    document.Parse<rapidjson::kParseIterativeFlag>(begin, text.size());
    return !document.HasParseError();
}
