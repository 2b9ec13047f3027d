// A host backend for tests: remembers every call and answers with values the test chose.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/HostBackend.hpp"

namespace qm {

class RecordingHost : public HostBackend {
public:
    struct Call {
        std::string classPath;
        std::string name;
        std::string signature;
        std::vector<HostValue> args;
    };

    std::optional<HostValue> invoke(const std::string& classPath, const std::string& name,
                                    const std::string& signature,
                                    const std::vector<HostValue>& args) override;

    const std::vector<Call>& calls() const { return calls_; }
    // Just the method names, in call order.
    std::vector<std::string> names() const;
    // How often `name` was called.
    int count(const std::string& name) const;
    // The first argument of every call of `name` that has a text there, in call order.
    std::vector<std::string> firstStrings(const std::string& name) const;
    void clear() { calls_.clear(); }

    // What `name` returns from now on. Without an answer a method returns the zero value of
    // the type its signature ends with (int 0, false, 0.0f, "", or nothing for void).
    void setAnswer(const std::string& name, HostValue value) { answers_[name] = std::move(value); }
    // Lookups of `name` fail from now on, as a method missing from the host would.
    void setMissing(const std::string& name) { missing_.insert(name); }

    // Runs after each recorded call (not for missing methods), e.g. to post the event a real
    // host would send back. Called on the calling thread.
    std::function<void(const Call&)> onCall;

    // The zero value for a JNI signature's return type.
    static HostValue defaultFor(const std::string& signature);

private:
    std::vector<Call> calls_;
    std::map<std::string, HostValue> answers_;
    std::set<std::string> missing_;
};

}  // namespace qm
