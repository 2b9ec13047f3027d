// Records host calls and hands back the answers a test set up.
#include "engine/testing/RecordingHost.hpp"

namespace qm {

// Stands in for a real host: invoke records each call in calls_ and answers from answers_, or with
// the zero value its signature asks for. names, count and firstStrings then read that record. A
// name in missing_ returns nullopt first, so it leaves no record and runs no hook. Answers are
// looked up by method name alone; class path and signature play no part.
std::optional<HostValue> RecordingHost::invoke(const std::string& classPath,
                                               const std::string& name,
                                               const std::string& signature,
                                               const std::vector<HostValue>& args) {
    if (missing_.count(name)) return std::nullopt;
    calls_.push_back(Call{classPath, name, signature, args});
    // Settled before the hook runs, so an answer set inside the hook counts from the next call.
    HostValue result = defaultFor(signature);
    if (auto it = answers_.find(name); it != answers_.end()) result = it->second;
    // The hook gets a copy: it may well call the host again and grow calls_.
    if (onCall) {
        Call call = calls_.back();
        onCall(call);
    }
    return result;
}

std::vector<std::string> RecordingHost::names() const {
    std::vector<std::string> result;
    result.reserve(calls_.size());
    for (const auto& call : calls_) result.push_back(call.name);
    return result;
}

int RecordingHost::count(const std::string& name) const {
    int n = 0;
    for (const auto& call : calls_) n += call.name == name;
    return n;
}

std::vector<std::string> RecordingHost::firstStrings(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& call : calls_)
        if (call.name == name && !call.args.empty())
            if (auto* text = std::get_if<std::string>(&call.args[0])) out.push_back(*text);
    return out;
}

HostValue RecordingHost::defaultFor(const std::string& signature) {
    // For "(I)Z" the last ')' is at index 2, which leaves "Z" and gives false. Without a ')' the
    // type is empty and the result is monostate.
    auto close = signature.rfind(')');
    std::string type = close == std::string::npos ? std::string() : signature.substr(close + 1);
    if (type == "I") return 0;
    if (type == "Z") return false;
    if (type == "F") return 0.0f;
    if (type == "Ljava/lang/String;") return std::string();
    return std::monostate{};
}

}  // namespace qm
