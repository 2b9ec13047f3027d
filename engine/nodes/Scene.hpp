// The root of what the director shows: a node the size of the visible area.
#pragma once

#include "engine/nodes/Node.hpp"

namespace qm {

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace qm
