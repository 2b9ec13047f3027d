// The novel panels' shared body: the dimmed panel, its picture, the typed text, next and back,
// and the pages kept for going back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/nodes/LayerColor.hpp"

namespace qm {
class ImageButton;
class Label;
class Sprite;
}  // namespace qm

// Game thread; the node tree owns it once added.
class NovelLayer : public qm::LayerColor {
public:
    int charPosition = 0;
    int pageIndex = -1;
    std::vector<std::string> pages;
    // For each page, charPosition after it.
    std::vector<int> pageEnds;
    bool needPageLabel = true;
    std::shared_ptr<qm::Label> pageLabel;
    std::shared_ptr<qm::Sprite> background;
    std::shared_ptr<qm::Label> textLabel;
    std::shared_ptr<qm::ImageButton> nextButton;
    std::shared_ptr<qm::ImageButton> backButton;

protected:
    static constexpr qm::Color4B kTextColor{60, 60, 60, 255};

    // The dimmed full-screen panel, placed by its centre, with the series' picture on it.
    bool initPanel(int group);
    // Next (disabled until the page is typed) and back (hidden), low on the picture.
    void addPageButtons(int group);
    // A touch anywhere runs `skip`; nothing below the panel reacts.
    void addSkipListener(std::function<void()> skip);
    void setButtonsEnabled(bool enabled);
    // Reveals textLabel's letters one every tenth of a second. At a letter's time
    // `reveal(i, n)` runs first (letter i of n); the letter shows only when it returns true.
    void typewrite(std::function<bool(int, int)> reveal);
    // The typed text again in its own colour, in place of a kept page.
    void showTextLabel();
    // Lays the page of `script` that starts at charPosition out on textLabel with its letters
    // hidden, and moves charPosition past it. `total` is the script's length in characters.
    void buildNextPage(const std::string& script, int total);
    // Shows `text` whole on the page label, made on first use in the place of the typed text.
    void showKeptPage(const std::string& text);

    // Every button of the panel acts on release and sounds first.
    static void onRelease(qm::ImageButton& button, std::function<void()> action);
    static void setAllLetters(qm::Label& label, std::uint8_t opacity);
};
