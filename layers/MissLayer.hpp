// Result screen after a wrong answer: the miss picture and one button on to the retry screen.
#pragma once

#include <memory>

#include "layers/ResultLayer.hpp"

// Game thread; the node tree owns it once added. It never removes itself: the owner takes it
// off the screen in the step that follows the button.
class MissLayer : public ResultLayer {
public:
    // `group` is the stage's series; it picks the images. Null when the layer can't be built.
    static std::shared_ptr<MissLayer> create(int group);
    virtual bool init(int group);

private:
    using qm::Layer::init;
};
