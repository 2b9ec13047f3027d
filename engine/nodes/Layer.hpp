// A plain layer: a node the size of the visible area whose position is its lower-left corner.
#pragma once

#include "engine/nodes/Node.hpp"

namespace qm {

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    // The size and placement every layer and scene starts with: the visible area, placed by
    // its lower-left corner, scaling about its centre.
    static void fillVisibleArea(Node& node);
};

}  // namespace qm
