// The pieces the play scene's modal popups share: the dimmed screen, the close button and the
// touch blocker.
#pragma once

#include <functional>

namespace qm {
class LayerColor;
class Node;
}  // namespace qm

// Game thread. Static helpers only; each popup lays out its own panel.
class PopupParts {
public:
    // Sets `popup` up as a dimmed layer over the whole visible screen, placed by its centre.
    // False when the layer can't be set up.
    static bool initDimmed(qm::LayerColor& popup);

    // Adds the group's close button to `panel`, centred under `above` with `gap` between them.
    // A press plays the tap sound, runs `callback` (a member of the popup, read at press time;
    // may be empty) and removes `popup`.
    static void addCloseButton(qm::Node& popup, qm::Node& panel, const qm::Node& above, int group,
                               float gap, const std::function<void()>& callback);

    // Nothing under `popup` may react while it is up.
    static void blockTouchesBelow(qm::Node& popup);
};
