// Story texts with broken UTF-8 reach the pages and the typewriter: the label, the pager and
// the desktop host must count them alike, and the pages must join back into the text, whether
// the desktop host counts or the game falls back on its own count.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/DesktopHost.hpp"
#include "engine/testing/RecordingHost.hpp"
#include "engine/testing/TestEngine.hpp"
#include "engine/text/Label.hpp"
#include "host/NativeManager.hpp"
#include "layers/TextPager.hpp"
#include "tests/support/BrokenUtf8Cases.hpp"

namespace {

// Enough lines of `line` for several pages.
std::string story(const std::string& line) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += line + "\n";
    return text + line;
}

void expectPagesJoinBack(const std::string& text) {
    auto label = qm::Label::create("", "fonts/ipag.ttf", 36, qm::Size(560, 0));
    label->setLineHeight(40);
    const int total = TextPager::length(text);
    int position = 0;
    std::string joined;
    int pages = 0;
    while (position < total && pages < 100) {
        joined += TextPager::buildPage(*label, text, position, total);
        ++pages;
    }
    EXPECT_EQ(joined, text);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(position, total);
}

void expectEveryReaderAgrees() {
    for (const BrokenUtf8Case& c : brokenUtf8Cases()) {
        SCOPED_TRACE(c.what);
        const int characters = static_cast<int>(c.reads.size());
        EXPECT_EQ(TextPager::length(c.bytes), characters);
        EXPECT_EQ(qm::Label::create(c.bytes, "fonts/ipag.ttf", 36)->getStringLength(), characters);
        expectPagesJoinBack(story(c.bytes));
    }
}

TEST(TypewriterTextTest, BrokenUtf8CountsAlikeAndPagesWholeWithTheDesktopHost) {
    qm::testing::TestEngine engine({.recordingHost = false});
    auto host = DesktopHost::install(DesktopHostOptions{});
    EXPECT_EQ(NativeManager::getStringLength("a\xE3\x81"
                                             "b"),
              4);
    expectEveryReaderAgrees();
    engine.engine().host().setBackend(nullptr);
}

TEST(TypewriterTextTest, BrokenUtf8CountsAlikeAndPagesWholeWhenTheHostCannotCount) {
    qm::testing::TestEngine engine;
    engine.host()->setMissing("getStringLength");
    engine.host()->setMissing("strSubstring");
    expectEveryReaderAgrees();
}

}  // namespace
