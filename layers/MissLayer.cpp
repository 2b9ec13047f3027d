// Result screen after a wrong answer: the miss picture and one button on to the retry screen.
#include "layers/MissLayer.hpp"

std::shared_ptr<MissLayer> MissLayer::create(int group) {
    auto layer = std::make_shared<MissLayer>();
    return layer->init(group) ? layer : nullptr;
}

bool MissLayer::init(int group) {
    return initResult(group, {SoundManager::IncorrectAnswer, "%d/result/miss/bg.png",
                              "%d/result/miss/btn_next.png", 10});
}
