// The small modal dialog that offers the hint of the section being played.
#pragma once

#include <functional>
#include <memory>

#include "engine/nodes/LayerColor.hpp"

// Game thread; the node tree owns it once added. The owner places it by its centre. Either
// button removes it after running its callback.
class HintDialogLayer : public qm::LayerColor {
public:
    // `group` is the stage's series and only picks the images. Null when the layer can't be
    // built.
    static std::shared_ptr<HintDialogLayer> create(int group);
    virtual bool init(int group);

    // Set by the owner right after create. The see-hint button's action; must be set.
    std::function<void()> seeCallback;
    // The close button's action; may be empty.
    std::function<void()> closeCallback;

private:
    using qm::LayerColor::init;
};
