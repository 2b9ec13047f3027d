// Every break a label makes in Japanese text must be one that ICU's strict Japanese line
// breaker allows, over the bundled story and the string table and a table of tricky runs (but
// for a run that ICU cannot break either, too wide for its line: it is cut where it overflows).
// ICU is the judge here only; the label keeps its own rules.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Label.hpp"
#include "engine/text/Utf8.hpp"
#include "tests/render/RenderFixture.hpp"

using namespace qm;
using qm::rendertest::RenderFixture;

namespace {

const char* kFont = "fonts/ipag.ttf";

bool isJapanese(const std::u32string& text) {
    for (char32_t c : text)
        if ((c >= 0x3040 && c <= 0x30ff) || (c >= 0x4e00 && c <= 0x9fff)) return true;
    return false;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void collectStrings(const rapidjson::Value& value, std::vector<std::string>& out) {
    if (value.IsString()) out.emplace_back(value.GetString(), value.GetStringLength());
    if (value.IsArray())
        for (const auto& item : value.GetArray()) collectStrings(item, out);
    if (value.IsObject())
        for (const auto& member : value.GetObject()) collectStrings(member.value, out);
}

// The Japanese texts the game ships: the bundled story and the string table's values.
std::vector<std::string> bundledTexts() {
    std::vector<std::string> texts;
    rapidjson::Document document;
    document.Parse(readFile(QUILLMARK_SOURCE_DIR "/endpoint/mirune/quillmark_ja.json").c_str());
    if (!document.HasParseError()) collectStrings(document, texts);
    const std::string table =
        readFile(QUILLMARK_SOURCE_DIR "/assets/localizable/Localizable.strings");
    for (std::size_t at = table.find("= \""); at != std::string::npos;
         at = table.find("= \"", at)) {
        at += 3;
        std::string value = table.substr(at, table.find("\";", at) - at);
        for (std::size_t lf = value.find("\\n"); lf != std::string::npos; lf = value.find("\\n"))
            value.replace(lf, 2, "\n");
        texts.push_back(value);
    }
    std::erase_if(texts, [](const std::string& t) { return !isJapanese(Utf8::decode(t)); });
    return texts;
}

class LineBreakOracleTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        UErrorCode status = U_ZERO_ERROR;
        icu_.reset(icu::BreakIterator::createLineInstance(icu::Locale("ja@lb=strict"), status));
        ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    }

    // Checks the label's breaks in `text` at each width; returns how many it checked.
    int expectBreaksIcuAllows(const std::string& text, float fontSize,
                              const std::vector<float>& widths) {
        const std::u32string points = Utf8::decode(text);
        icu::UnicodeString units;
        std::vector<int32_t> offsets;  // UTF-16 offset of each code point
        for (char32_t c : points) {
            offsets.push_back(units.length());
            units.append(static_cast<UChar32>(c));
        }
        icu_->setText(units);
        int checked = 0;
        auto label = Label::create(text, kFont, fontSize);
        for (float width : widths) {
            label->setWidth(width);
            const std::vector<int>& starts = label->getLineStarts();
            for (std::size_t k = 1; k < starts.size(); ++k) {
                const int start = starts[k];
                if (start >= static_cast<int>(points.size()) || points[start - 1] == '\n') continue;
                // A run that ICU cannot break either, wider than the line, is cut where it
                // overflows: there was no other choice.
                if (icu_->following(offsets[starts[k - 1]]) > offsets[start]) continue;
                ++checked;
                EXPECT_TRUE(icu_->isBoundary(offsets[start]))
                    << "width " << width << ": \"" << Utf8::encode(points.substr(0, start))
                    << "\" | \"" << Utf8::encode(points.substr(start)) << "\"";
            }
        }
        return checked;
    }

    std::unique_ptr<icu::BreakIterator> icu_;
};

TEST_F(LineBreakOracleTest, TheBundledTextsBreakOnlyWhereIcuAllows) {
    const std::vector<std::string> texts = bundledTexts();
    ASSERT_FALSE(texts.empty());
    // The story's labels are 36 points on panels 480–560 wide; narrower widths move every
    // break to new places.
    std::vector<float> widths;
    for (float w = 200; w <= 560; w += 18) widths.push_back(w);
    int checked = 0;
    for (const std::string& text : texts) checked += expectBreaksIcuAllows(text, 36, widths);
    EXPECT_GT(checked, 100);
}

TEST_F(LineBreakOracleTest, RunsOfMarksBreakOnlyWhereIcuAllows) {
    const char* const runs[] = {
        "「えっ？」と彼は言った。“まさか”――そう思った。",
        "彼女は‘本当に’と呟いた‼そして⁉と叫ぶ⁇",
        "ｱｲｳ｡ｴｵ｣ｶｷ､ｸｹ｢ｺｻ｣ｼｽ",
        "か゛き゜くゝけゞこヽさヾし々す〻せ",
        "ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿのㇰ",
        "あ〜い～う〜〜え～～お",
        "【重要】『謎』（なぞ）〈鍵〉《本》〔注〕［一］｛二｝",
        "価格は￥１００、＄５、100%、３０℃、45°、１０‰です。",
        "No.１の“answer”は「A-B」、e-mailで。",
        "……これは‥‥何だ……？！",
        "「 あ 」と、「　い　」。",
        "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ",
        "が\u3099ぎ\u309aく\uFE00け",
        "彼は『「謎」』を解いた。」」」",
    };
    std::vector<float> widths;
    for (float w = 20; w <= 200; w += 10) widths.push_back(w);
    int checked = 0;
    for (const char* run : runs) checked += expectBreaksIcuAllows(run, 20, widths);
    EXPECT_GT(checked, 100);
}

}  // namespace
