// Writes node trees as JSON by hand: small, ordered keys, and no surprises with Japanese text.
#include "desktop/NodeDump.hpp"

#include <cmath>
#include <cstdio>

#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Node.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/Utf8.hpp"
#include "util/JsonString.hpp"

namespace {

// Turns a node tree into JSON by appending to one string while descending the tree. toJson joins
// two results of nodeJson, which lets writeNode emit a node's fields and then its children inside
// the same object. Strings pass through quote and box figures through number, which keeps invalid
// bytes, infinities and NaN out of the output.
std::string number(float v) {
    if (!std::isfinite(v)) return "0";
    // Two decimals are plenty for design units; -0 prints as 0.
    const double rounded = std::round(static_cast<double>(v) * 100) / 100;
    // The largest float has 39 digits before the point; with sign, point, two decimals and the
    // closing NUL that makes 44 bytes.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", rounded == 0 ? 0.0 : rounded);
    // 12.50 becomes 12.5, and 3.00 loses its zeros and then its point. The point stops the
    // stripping, so 100.00 ends as 100 and not as 1.
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Needs a node that is not null, which nodeJson sees to. The recursion goes as deep as the tree.
void writeNode(qm::Node* node, std::string& out) {
    const qm::Rect box = node->getWorldBoundingBox();
    out += "{\"type\": " + NodeDump::quote(node->typeName());
    out += ", \"class\": " + NodeDump::quote(node->className());
    out += ", \"name\": " + NodeDump::quote(node->getName());
    out += ", \"tag\": " + std::to_string(node->getTag());
    out += ", \"visible\": ";
    out += node->isEffectivelyVisible() ? "true" : "false";
    if (auto* button = dynamic_cast<qm::ImageButton*>(node)) {
        out += ", \"enabled\": ";
        out += button->isEnabled() ? "true" : "false";
    }
    out += ", \"box\": [" + number(box.minX()) + ", " + number(box.minY()) + ", " +
           number(box.size.width) + ", " + number(box.size.height) + "]";
    out += ", \"image\": " + NodeDump::quote(node->imagePath());
    out += ", \"text\": " + NodeDump::quote(node->text());
    out += ", \"opacity\": " + std::to_string(node->getOpacity());
    out += ", \"children\": [";
    bool first = true;
    for (qm::Node* child : node->getChildrenInDrawOrder()) {
        // A label's letter nodes exist only while something fades letters one by one; the
        // label's entry stands for its text either way.
        if (qm::Label::isLetter(*child)) continue;
        // A flag rather than a position decides on the comma: a skipped letter in front would
        // otherwise leave a comma before the first entry.
        if (!first) out += ", ";
        first = false;
        writeNode(child, out);
    }
    out += "]}";
}

}  // namespace

std::string NodeDump::quote(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const qm::Utf8::Character c = qm::Utf8::at(text, i);
        // A replacement character of size 1 stands for a byte that did not decode. A real U+FFFD
        // in the text takes three bytes and is copied by the next branch.
        if (c.codePoint == qm::Utf8::kReplacement && c.size == 1) {
            out += "\\ufffd";
        } else if (c.size > 1) {
            out.append(text, i, c.size);
        } else {
            JsonString::appendEscaped(out, static_cast<unsigned char>(text[i]));
        }
        i += c.size;
    }
    return out + "\"";
}

std::string NodeDump::nodeJson(qm::Node* node) {
    if (!node) return "null";
    std::string out;
    writeNode(node, out);
    return out;
}

std::string NodeDump::toJson(qm::Node* scene, qm::Node* overlay) {
    return "{\"scene\": " + nodeJson(scene) + ",\n \"overlay\": " + nodeJson(overlay) + "}\n";
}
