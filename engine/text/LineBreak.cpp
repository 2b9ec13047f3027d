// Line break classes as bit sets, and the rule that combines them.
#include "engine/text/LineBreak.hpp"

#include <array>
#include <cstdint>

#include "engine/text/Utf8.hpp"

namespace qm {

namespace {

// A set of marks from the blocks they come from (Latin-1, general punctuation to mathematical
// operators, CJK symbols to katakana extensions, the half- and full-width forms), kept as bits:
// line breaking asks about every character, and a lookup costs the same for each.
class MarkSet {
public:
    constexpr explicit MarkSet(std::u32string_view marks) {
        for (char32_t c : marks) {
            const int at = slot(c);
            if (at < 0) throw "a mark outside the blocks the set covers";  // stops the build
            bits_[at / 64] |= uint64_t{1} << (at % 64);
        }
    }
    constexpr bool contains(char32_t c) const {
        const int at = slot(c);
        return at >= 0 && ((bits_[at / 64] >> (at % 64)) & 1) != 0;
    }

private:
    // The blocks end to end: U+0000–00FF, U+2000–22FF, U+3000–31FF, U+FE00–FFFF.
    static constexpr int slot(char32_t c) {
        if (c < 0x100) return static_cast<int>(c);
        if (c >= 0x2000 && c < 0x2300) return 0x100 + static_cast<int>(c - 0x2000);
        if (c >= 0x3000 && c < 0x3200) return 0x400 + static_cast<int>(c - 0x3000);
        if (c >= 0xfe00 && c < 0x10000) return 0x600 + static_cast<int>(c - 0xfe00);
        return -1;
    }
    std::array<uint64_t, 0x800 / 64> bits_{};
};

// Never at the start of a line.
constexpr MarkSet kClosing(
    // closing brackets and quotes
    U"）］｝〕〉》」』】〙〗〟〞”｠｣)]}"
    // stops, commas, middle dots, exclamation and question marks, colons
    U"。、，．・：；！？‼⁇⁈⁉｡､･,.:;!?/"
    // small kana, the small katakana of the phonetic extensions included
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ"
    // prolonged sound, iteration and sound marks
    U"ーｰゝゞヽヾ々〻゛゜ﾞﾟ"
    // wave dashes, hyphens, ellipses
    U"〜～゠‐–-…‥"
    // postfix units
    U"％%°′″‰℃¢￠");

// Never at the end of a line, nor before spaces that end it.
constexpr MarkSet kOpening(U"（［｛〔〈《「『【〘〖〝“｟｢([{¡¿");

// Never at the end of a line: prefix signs.
constexpr MarkSet kPrefix(U"$＄¥￥£￡€₩￦№±+\\");

// Western quotation marks that say nothing of their direction stick to both neighbours,
// unless a space stands between.
constexpr MarkSet kQuotes(U"‘’«»‹›'\"");

// Dashes break like ideographs, but a doubled dash stays whole.
constexpr MarkSet kDashes(U"—―");

// A line may break after a hyphen, unless a digit follows (a minus sign).
constexpr MarkSet kHyphens(U"-‐–");

// Joined to the character before: combining marks, variation selectors, skin tones.
bool isCombining(char32_t c) {
    return (c >= 0x300 && c <= 0x36f) || (c >= 0x1ab0 && c <= 0x1aff) ||
           (c >= 0x1dc0 && c <= 0x1dff) || (c >= 0x20d0 && c <= 0x20ff) || c == 0x3099 ||
           c == 0x309a || (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0xfe20 && c <= 0xfe2f) ||
           (c >= 0x1f3fb && c <= 0x1f3ff) || (c >= 0xe0100 && c <= 0xe01ef);
}

// No break on either side: no-break spaces, the non-breaking hyphen, word joiners.
bool isGlue(char32_t c) {
    return c == 0xa0 || c == 0x2007 || c == 0x2011 || c == 0x202f || c == 0x2060 || c == 0xfeff ||
           c == 0x200d;
}

// Breaks are allowed on both sides of these (when no mark forbids one).
bool breaksAround(char32_t c) {
    return LineBreak::isWide(c) || (c >= 0xff66 && c <= 0xff9d);  // half-width katakana
}

}  // namespace

bool LineBreak::isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool LineBreak::isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0xa4cf) ||
           (c >= 0xac00 && c <= 0xd7a3) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xff60) ||
           (c >= 0xffe0 && c <= 0xffe6) || (c >= 0x20000 && c <= 0x3fffd) || c == 0x2026 ||
           c == 0x2025 || c == Utf8::kReplacement;
}

bool LineBreak::allowedBefore(std::u32string_view text, std::size_t at) {
    const char32_t prev = text[at - 1], cur = text[at];
    if (isSpace(cur) || isCombining(cur) || isGlue(cur) || isGlue(prev)) return false;
    if (kClosing.contains(cur)) return false;
    if (isSpace(prev)) {
        if (kQuotes.contains(cur)) return true;
        // An opening bracket holds on to what follows it across Western spaces.
        std::size_t k = at - 1;
        while (k > 0 && (text[k] == ' ' || text[k] == '\t')) --k;
        return !kOpening.contains(text[k]);
    }
    if (kQuotes.contains(cur) || kQuotes.contains(prev)) return false;
    if (kOpening.contains(prev) || kPrefix.contains(prev)) return false;
    if (kHyphens.contains(prev)) return !(cur >= '0' && cur <= '9');
    if (kDashes.contains(prev) && kDashes.contains(cur)) return false;
    return breaksAround(prev) || breaksAround(cur) || kDashes.contains(prev) ||
           kDashes.contains(cur);
}

std::vector<LineBreak::Line> LineBreak::wrap(std::u32string_view t, float width,
                                             const std::function<float(std::size_t)>& advance) {
    const int n = static_cast<int>(t.size());
    std::vector<Line> lines;
    int start = 0;
    while (start <= n) {
        float x = 0;
        int lastBreak = -1;
        int j = start;
        int end = -1;
        while (j < n && t[j] != '\n') {
            if (j > start && allowedBefore(t, j)) lastBreak = j;
            if (width > 0 && j > start && !isSpace(t[j]) && x + advance(j) > width + 0.01f) {
                end = lastBreak > start ? lastBreak : j;
                break;
            }
            x += advance(j);
            ++j;
        }
        if (end >= 0) {
            lines.push_back({start, end});
            start = end;
            continue;
        }
        // The paragraph ends here (a line feed or the end of the text).
        lines.push_back({start, j});
        if (j >= n) break;
        start = j + 1;
        if (start == n) {  // a final line feed opens an empty last line
            lines.push_back({n, n});
            break;
        }
    }
    if (n == 0) lines.assign(1, Line{});
    return lines;
}

}  // namespace qm
