// Empty bodies for play operations whose real ones have not landed yet. Each one is deleted
// here in the same commit that adds its real body.
#include "play/Play.hpp"

#include "engine/Node.hpp"

void Play::openHintDialog() {}
void Play::openHint() {}
void Play::showMovie() {}
void Play::openConfig() {}
void Play::showReviewDialog(std::string, std::function<void()>) {}
