// Answer sheet after a right answer: the answer, its explanation, and list / next / share.
#pragma once

#include <functional>
#include <memory>

#include "content/StageManager.hpp"
#include "engine/nodes/Layer.hpp"

// Game thread; the node tree owns it once added. Like the other result screens it only reports
// which button was pressed.
class NextLayer : public qm::Layer {
public:
    // `section` is the section just cleared; `group` is the stage's series, which picks the
    // images and one of two layouts. Null when the layer can't be built.
    static std::shared_ptr<NextLayer> create(StageManager::SectionData section, int group);
    virtual bool init(StageManager::SectionData section, int group);

    // Set by the owner right after create.
    std::function<void()> listCallback;
    // The layer removes itself once this has run.
    std::function<void()> nextCallback;
    std::function<void()> shareCallback;

    // Names of the two scrolling containers, for whoever looks the layer over.
    static constexpr const char* kPageName = "next_page";
    static constexpr const char* kExplanationName = "next_explanation";

private:
    using qm::Layer::init;
};
