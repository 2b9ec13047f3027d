// The desktop's two-button system dialog: a message, a positive and a negative button.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "desktop/ModalOverlay.hpp"

class ConfirmDialog : public ModalOverlay {
public:
    // `onAnswer(true)` for the positive button, `onAnswer(false)` for the negative one. The
    // dialog does not close itself: whoever opened it removes it.
    static std::shared_ptr<ConfirmDialog> create(const std::string& message,
                                                 const std::string& positive,
                                                 const std::string& negative,
                                                 std::function<void(bool)> onAnswer);

    const std::string& getMessage() const { return message_; }
    std::string text() const override { return message_; }

private:
    bool initDialog(const std::string& message, const std::string& positive,
                    const std::string& negative, std::function<void(bool)> onAnswer);

    std::string message_;
};
