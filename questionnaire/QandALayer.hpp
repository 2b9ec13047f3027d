// The questionnaire that pays for a hint: two-answer questions picked at random, each followed
// by a page repeating the answer, and an end button after the last one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/nodes/LayerColor.hpp"

namespace qm {
class ImageButton;
class Label;
class Sprite;
}  // namespace qm

// Game thread; the node tree owns it once added. It covers the whole screen from the opener's
// lower-left corner. The end button removes it, then runs the completion.
class QandALayer : public qm::LayerColor {
public:
    // `completion` runs once the player has answered every question and pressed the end
    // button. Null when the layer can't be built, or when there is no question to ask.
    static std::shared_ptr<QandALayer> create(std::function<void()> completion);
    virtual bool init(std::function<void()> completion);

    // The next question page.
    void showQuestion();
    // The page after an answer, repeating it; the last one thanks the player and offers the
    // end button. Every "qa_trap_count" of them, across questionnaires, bring the trap.
    void showCushion(std::string answer);

    int32_t questionCount = 0;
    std::shared_ptr<qm::Sprite> background;
    std::shared_ptr<qm::Sprite> countPlate;
    std::shared_ptr<qm::Sprite> messagePlate;
    std::shared_ptr<qm::Label> titleLabel;
    std::shared_ptr<qm::Label> countLabel;
    std::shared_ptr<qm::Label> questionLabel;
    std::shared_ptr<qm::Label> resultLabel;
    // Each answer button's name is its answer text.
    std::shared_ptr<qm::ImageButton> firstAnswerButton;
    std::shared_ptr<qm::ImageButton> secondAnswerButton;
    std::shared_ptr<qm::ImageButton> nextButton;
    std::shared_ptr<qm::ImageButton> endButton;

private:
    using qm::LayerColor::init;
    // Locks or unlocks the buttons that leave a cushion.
    void setLeaveButtonsEnabled(bool enabled);
};
