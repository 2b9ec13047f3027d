// Result screen after a right answer: the clear picture and one button on to the answer sheet.
#include "layers/ClearLayer.hpp"

std::shared_ptr<ClearLayer> ClearLayer::create(int group) {
    auto layer = std::make_shared<ClearLayer>();
    return layer->init(group) ? layer : nullptr;
}

bool ClearLayer::init(int group) {
    return initResult(group, {SoundManager::CorrectAnswer, "%d/result/clear/bg.png",
                              "%d/result/clear/btn_next.png", 20});
}
