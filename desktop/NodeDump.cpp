// Writes node trees as JSON by hand: small, ordered keys, and no surprises with Japanese text.
#include "desktop/NodeDump.hpp"

#include <cmath>
#include <cstdio>

#include "engine/ImageButton.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "util/JsonString.hpp"

namespace {

std::string number(float v) {
    if (!std::isfinite(v)) return "0";
    // Two decimals are plenty for design units; -0 prints as 0.
    const double rounded = std::round(static_cast<double>(v) * 100) / 100;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", rounded == 0 ? 0.0 : rounded);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t utf8Length(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    unsigned cp = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0)
        n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        n = 4, cp = c & 0x07;
    else
        return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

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
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = utf8Length(text, i);
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (n > 1) {
            out.append(text, i, n);
        } else {
            JsonString::appendEscaped(out, c);
        }
        i += n;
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
