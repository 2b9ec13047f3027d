// A child call on a scroll view means one thing, whether the view is held as itself or as a
// Node: it works on the content container, and the view's own parts stay put.
#include <gtest/gtest.h>

#include <memory>

#include "engine/nodes/Node.hpp"
#include "engine/nodes/ScrollView.hpp"
#include "engine/nodes/ZoomScrollView.hpp"
#include "engine/testing/TestEngine.hpp"

using namespace qm;

namespace {

template <class View>
void expectOneMeaning(const std::shared_ptr<View>& view, Node* content) {
    Node* asNode = view.get();
    const size_t ownParts = asNode->getChildren().size();
    auto tagged = Node::create();
    auto named = Node::create();

    view->addChild(tagged, 0, 7);
    asNode->addChild(named, 0, "note");
    EXPECT_EQ(tagged->getParent(), content);
    EXPECT_EQ(named->getParent(), content);
    EXPECT_EQ(asNode->getChildByTag(7), tagged.get());
    EXPECT_EQ(view->getChildByTag(7), tagged.get());
    EXPECT_EQ(asNode->getChildByName("note"), named.get());
    EXPECT_EQ(view->getChildByName("note"), named.get());

    // Added through the view, removed by tag and by name through it.
    view->removeChildByTag(7);
    view->removeChildByName("note");
    EXPECT_EQ(tagged->getParent(), nullptr);
    EXPECT_EQ(named->getParent(), nullptr);

    view->addChild(tagged);
    asNode->removeChild(tagged.get());
    EXPECT_EQ(tagged->getParent(), nullptr);

    asNode->addChild(tagged);
    view->addChild(named);
    asNode->removeAllChildren();
    EXPECT_TRUE(content->getChildren().empty());
    EXPECT_EQ(asNode->getChildren().size(), ownParts);
    EXPECT_EQ(content->getParent(), asNode);

    // A part of the view itself still leaves its parent when asked to.
    content->removeFromParent();
    EXPECT_EQ(content->getParent(), nullptr);
    EXPECT_EQ(asNode->getChildren().size(), ownParts - 1);
}

TEST(ScrollContainerTest, ChildCallsMeanTheSameThroughTheViewAndThroughANode) {
    qm::testing::TestEngine engine;
    {
        SCOPED_TRACE("ScrollView");
        auto view = ScrollView::create();
        expectOneMeaning(view, view->getInnerContainer());
    }
    {
        SCOPED_TRACE("ZoomScrollView");
        auto view = ZoomScrollView::create();
        expectOneMeaning(view, view->getContainer());
    }
}

}  // namespace
