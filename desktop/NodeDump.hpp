// The node tree as JSON, for scripts and for people looking at a run.
#pragma once

#include <string>

namespace qm {
class Node;
}

class NodeDump {
public:
    // {"scene": {...}, "overlay": {...}}: one object per node with type, class, name, tag,
    // visible (itself and every ancestor), enabled (buttons only), box ([x, y, w, h] in design
    // space), image, text, opacity and children in draw order (without a label's letter
    // nodes). A missing root is null.
    static std::string toJson(qm::Node* scene, qm::Node* overlay);
    // One node and its subtree.
    static std::string nodeJson(qm::Node* node);
    // `text` as a JSON string literal; bytes that are not valid UTF-8 become U+FFFD.
    static std::string quote(const std::string& text);
};
