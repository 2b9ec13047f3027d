// The game's zoomable scroll view.
#include "util/MiruneScrollView.hpp"

#include "engine/input/TouchListener.hpp"

std::shared_ptr<MiruneScrollView> MiruneScrollView::create() {
    auto view = std::make_shared<MiruneScrollView>();
    // Callers must check for null before using the view.
    return view->init() ? view : nullptr;
}

MiruneScrollView::~MiruneScrollView() = default;

void MiruneScrollView::setSwallowsTouches(bool swallow) {
    // The flag is not stored here, so a call made before the listener exists is lost.
    if (qm::TouchListener* listener = getTouchListener()) listener->setSwallowTouches(swallow);
}
