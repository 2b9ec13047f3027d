// Retry screen after a wrong answer: again, back to the list, or see the answer.
#pragma once

#include <functional>
#include <memory>

#include "engine/nodes/Layer.hpp"

// Game thread; the node tree owns it once added. The layer decides nothing: each button
// reports through its callback and the owner carries out the choice.
class RetryLayer : public qm::Layer {
public:
    // `group` is the stage's series; it picks the images. Null when the layer can't be built.
    static std::shared_ptr<RetryLayer> create(int group);
    RetryLayer();
    virtual bool init(int group);

    // Set by the owner right after create.
    // The layer removes itself once this has run.
    std::function<void()> againCallback;
    std::function<void()> listCallback;
    std::function<void()> answerCallback;

private:
    using qm::Layer::init;
};
