// A plain layer: a node the size of the visible area whose position is its lower-left corner.
#pragma once

#include "engine/Node.hpp"

namespace qm {

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

}  // namespace qm
