// The game's zoomable scroll view: the engine's one, with a swallow switch that only acts on a
// touch listener the view already has.
#pragma once

#include <memory>

#include "engine/nodes/ZoomScrollView.hpp"

class MiruneScrollView : public qm::ZoomScrollView {
public:
    // A new view with the base's default set-up, or null when that fails. The caller sets the
    // view size, content size, direction, zoom limits and offset.
    static std::shared_ptr<MiruneScrollView> create();
    ~MiruneScrollView() override;

    // Sets the swallow flag of the view's touch listener; without a listener it does nothing.
    // With false, pans and pinches the view handles still reach listeners below it.
    void setSwallowsTouches(bool swallow) override;
};
