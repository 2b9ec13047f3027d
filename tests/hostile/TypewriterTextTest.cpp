// Story texts with broken UTF-8 reach the typewriter, which asks the host for one character at
// a time: the pieces must join back into the text, each a whole character or one stray byte,
// whether the desktop host counts or the game falls back on its own count.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/DesktopHost.hpp"
#include "engine/testing/RecordingHost.hpp"
#include "engine/testing/TestEngine.hpp"
#include "layers/TextPager.hpp"

namespace {

// One whole UTF-8 sequence (shortest form, no surrogate) or any single byte.
bool wholeCharacter(const std::string& piece) {
    if (piece.size() == 1) return true;
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(piece[i]); };
    for (std::size_t i = 1; i < piece.size(); ++i)
        if ((b(i) & 0xC0) != 0x80) return false;
    if (piece.size() == 2) return b(0) >= 0xC2 && b(0) <= 0xDF;
    if (piece.size() == 3) return b(0) >= 0xE0 && b(0) <= 0xEF;
    if (piece.size() == 4) return b(0) >= 0xF0 && b(0) <= 0xF4;
    return false;
}

const char* const kTexts[] = {
    "謎\xff\xfe解\xe8\xac\nき",            // stray bytes and a cut sequence mid-text
    "\xc3(\xf0\x9f\x98\x80 end\xe3\x81",   // an invalid pair, an emoji, a cut ending
    "\xed\xa0\x80\xf8\x88\x80\x80\x80 x",  // a surrogate half and a five-byte form
    "\x80\x80\x80",                        // nothing but continuation bytes
    "ok",
};

void expectWholePieces(const std::string& text) {
    const int length = TextPager::length(text);
    std::string joined;
    for (int i = 0; i < length; ++i) {
        const std::string piece = TextPager::characterAt(text, i);
        EXPECT_FALSE(piece.empty()) << "character " << i;
        EXPECT_TRUE(wholeCharacter(piece)) << "character " << i << " is split";
        joined += piece;
    }
    EXPECT_EQ(joined, text);
}

TEST(TypewriterTextTest, BrokenUtf8IsNeverSplitWithTheDesktopHost) {
    qm::testing::TestEngine engine({.recordingHost = false});
    auto host = DesktopHost::install(DesktopHostOptions{});
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        expectWholePieces(text);
    }
    engine.engine().host().setBackend(nullptr);
}

TEST(TypewriterTextTest, BrokenUtf8IsNeverSplitWhenTheHostCannotCount) {
    qm::testing::TestEngine engine;
    engine.host()->setMissing("getStringLength");
    engine.host()->setMissing("strSubstring");
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        expectWholePieces(text);
    }
}

}  // namespace
