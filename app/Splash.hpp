// The first scene: one picture while the configuration document is fetched, then the title.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/nodes/Layer.hpp"
#include "engine/nodes/Scene.hpp"

namespace qm {
class ImageButton;
class Node;
}  // namespace qm

class Splash : public qm::Layer {
public:
    static std::shared_ptr<Splash> create();
    static qm::ScenePtr createScene();

    bool init() override;

private:
    void requestConfiguration();
    // Runs once an answer has been handled: loads the stage data (from the document received,
    // else from the saved copy) and fades to the title.
    void completeLaunch(std::optional<std::string> received);
    // The request failed: go on with the saved document when there is one, else offer a retry.
    void handleRequestFailure();
    void showRetry();
    void hideRetry();

    bool leaving_ = false;
    std::shared_ptr<qm::Node> errorLabel_;
    std::shared_ptr<qm::ImageButton> retryButton_;
};
