// The vertical list of series banners; the second series stays closed until the first is done.
#pragma once

#include <functional>
#include <memory>

#include "engine/nodes/Layer.hpp"

namespace qm {
class ScrollView;
class Sprite;
}  // namespace qm

class SeriesSelectLayer : public qm::Layer {
public:
    static std::shared_ptr<SeriesSelectLayer> create(std::shared_ptr<qm::Sprite> background);

    explicit SeriesSelectLayer(std::shared_ptr<qm::Sprite> background);
    bool init() override;

    // (Re)builds the banners from the current progress.
    void resetScroll();

    // Called with the series index of a tapped active banner. Set by the owner right after
    // create, before the first touch.
    std::function<void(int)> selectCallback;

    qm::ScrollView* getScrollView() const { return scrollView_.get(); }
    qm::Layer* getContainer() const { return container_.get(); }

private:
    // Held weakly: the background is this list's parent.
    std::weak_ptr<qm::Sprite> background_;
    std::shared_ptr<qm::ScrollView> scrollView_;
    std::shared_ptr<qm::Layer> container_;
};
