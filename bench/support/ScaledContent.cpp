// Copies each series' stages `scale` times over with fresh ids.
#include "bench/support/ScaledContent.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "content/RapidJson.hpp"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

// Loads the stage document from the source tree and builds longer versions of it. The scaling
// parses that text, copies the other top-level members, works out each stage's group, then writes
// the stages out group by group with new ids. A text that doesn't parse to an object with a data
// array comes back unchanged.
std::string ScaledContent::bundled() {
    std::ifstream in(QUILLMARK_SOURCE_DIR "/endpoint/mirune/quillmark_ja.json", std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ScaledContent::scaled(int scale) {
    const std::string text = bundled();
    if (scale <= 1) return text;
    rapidjson::Document base;
    base.Parse(text.c_str());
    if (!base.IsObject() || !base.HasMember("data") || !base["data"].IsArray()) return text;

    rapidjson::Document out(rapidjson::kObjectType);
    auto& alloc = out.GetAllocator();
    // Indexed: clang warns about the library's iterator comparisons.
    for (rapidjson::SizeType i = 0; i < base.MemberCount(); ++i) {
        auto it = base.MemberBegin() + i;
        if (it->name == "data") continue;
        out.AddMember(rapidjson::Value(it->name, alloc), rapidjson::Value(it->value, alloc), alloc);
    }
    // A stage without a group belongs to the group of the stage before it.
    std::vector<int> groups;
    // Groups carry forward: stages marked 0, none, 1, none become 0, 0, 1, 1. Stages ahead of the
    // first marked one get 0.
    int group = 0, maxGroup = 0;
    for (const auto& stage : base["data"].GetArray()) {
        if (stage.IsObject() && stage.HasMember("group") && stage["group"].IsInt())
            group = stage["group"].GetInt();
        // Pushed for non-objects too, so that positions here match those in the data array.
        groups.push_back(group);
        maxGroup = std::max(maxGroup, group);
    }
    rapidjson::Value data(rapidjson::kArrayType);
    int id = 0;
    // With A and B in group 0, C in group 1 and a scale of 2, the order is A B A B C C, with ids 0
    // to 5.
    for (int g = 0; g <= maxGroup; ++g) {
        for (int copy = 0; copy < scale; ++copy) {
            rapidjson::SizeType i = 0;
            for (const auto& stage : base["data"].GetArray()) {
                if (groups[i++] != g || !stage.IsObject()) continue;
                rapidjson::Value copied(stage, alloc);
                // AddMember doesn't look for an existing key, so the old one goes first to avoid a
                // duplicate.
                copied.RemoveMember("stageId");
                copied.AddMember("stageId", id++, alloc);
                copied.RemoveMember("group");
                copied.AddMember("group", g, alloc);
                data.PushBack(copied, alloc);
            }
        }
    }
    out.AddMember("data", data, alloc);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    out.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}
