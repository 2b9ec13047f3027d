// The stand-ins' texts in both languages the game ships.
#include "desktop/StandInTexts.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.hpp"

const StandInTexts& StandInTexts::japanese() {
    static const StandInTexts texts{"動画広告\n（デスクトップ代替）",
                                    "インタースティシャル広告\n（デスクトップ代替）",
                                    "閉じる",
                                    "フッターバナー",
                                    " レクタングル・",
                                    "シェアしました\n",
                                    "あと",
                                    "秒"};
    return texts;
}

const StandInTexts& StandInTexts::english() {
    static const StandInTexts texts{"Video ad\n(desktop stand-in)",
                                    "Interstitial ad\n(desktop stand-in)",
                                    "Close",
                                    "Footer banner",
                                    " rectangle · ",
                                    "Shared\n",
                                    "",
                                    " s left"};
    return texts;
}

const StandInTexts& StandInTexts::forLanguage(const std::string& code) {
    // The game's own texts fall back to the base table for a language it has none for; the
    // stand-ins follow the same choice. The host starts before the game adds its search
    // paths, so the table is looked for in its folder.
    const bool plain =
        !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        });
    if (code == "jp" || !plain || !qm::Engine::exists()) return japanese();
    const bool ownTable =
        qm::Engine::get().files().exists("localizable/Localizable_" + code + ".strings");
    return ownTable ? english() : japanese();
}
