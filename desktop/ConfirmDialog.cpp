// Confirmation dialog: dimmed screen, white panel, message, negative left, positive right.
#include "desktop/ConfirmDialog.hpp"

#include "desktop/OverlayButton.hpp"
#include "desktop/OverlayText.hpp"

// Builds the dialog from the bottom up: a translucent black modal layer, a centred panel sized
// from its text, then the message and the two buttons. create passes everything to initDialog and
// returns null when that fails, so a caller never gets a half-built dialog. A press travels only
// through onAnswer, as true or false.
std::shared_ptr<ConfirmDialog> ConfirmDialog::create(const std::string& message,
                                                     const std::string& positive,
                                                     const std::string& negative,
                                                     std::function<void(bool)> onAnswer) {
    auto dialog = std::make_shared<ConfirmDialog>();
    if (!dialog->initDialog(message, positive, negative, std::move(onAnswer))) return nullptr;
    return dialog;
}

bool ConfirmDialog::initDialog(const std::string& message, const std::string& positive,
                               const std::string& negative, std::function<void(bool)> onAnswer) {
    if (!initModal({0, 0, 0, 150})) return false;
    message_ = message;
    setName("host_confirm");
    const qm::Size size = getContentSize();
    const float panelWidth = 560;

    auto text = OverlayText::create(message, 30, panelWidth - 60, {40, 40, 40, 255});
    // When no text node could be made, 40 stands in for its height and the dialog opens with the
    // buttons alone.
    const float textHeight = text ? text->getContentSize().height : 40;
    // The 220 is 50 above the text and 170 below it, where the buttons sit. Text 76 high gives a
    // panel of 296 with the text centred at 208.
    const float panelHeight = textHeight + 220;
    auto panel = qm::LayerColor::create({250, 250, 250, 255}, panelWidth, panelHeight);
    panel->setPosition((size.width - panelWidth) / 2, (size.height - panelHeight) / 2);
    addChild(panel);
    if (text) {
        text->setPosition(panelWidth / 2, panelHeight - 50 - textHeight / 2);
        panel->addChild(text);
    }

    const qm::Size buttonSize(230, 90);
    // Each button keeps its own copy of onAnswer, so both still work after this method has
    // returned.
    auto no = OverlayButton::create(negative, buttonSize, {120, 120, 120, 255},
                                    [onAnswer] { onAnswer(false); });
    auto yes = OverlayButton::create(positive, buttonSize, {40, 110, 200, 255},
                                     [onAnswer] { onAnswer(true); });
    if (!no || !yes) return false;
    no->setName("host_confirm_negative");
    yes->setName("host_confirm_positive");
    // The positions are 260 apart and a button is 230 wide, which leaves a gap of 30.
    no->setPosition(panelWidth / 2 - 130, 80);
    yes->setPosition(panelWidth / 2 + 130, 80);
    panel->addChild(no);
    panel->addChild(yes);
    return true;
}
