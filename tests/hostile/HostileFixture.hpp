// Shared set-up for the hostile-input runs: a data folder with progress saved by a good
// launch, copied for every case, and a fixed walk through the screens that pokes at whatever
// a broken document or asset puts there.
#pragma once

#include <string>

#include "E2eFixture.hpp"

class HostileTest : public E2eTest {
protected:
    // A copy of the build's assets to break.
    std::string assetCopy(const std::string& name);
    // A data folder holding the bundled document and stage 0, section 1 cleared.
    std::string seededData(const std::string& name);
    // Title, series list, the first series, then taps over the play scene's panels, picture,
    // choices and result screens; then quit.
    static std::string pokeAround();
    // The saved progress of the seed is all still there.
    static void expectSeedProgress(const std::string& dataDir, const std::string& what);
    static bool printed(const GameProcess::Result& result, const std::string& text) {
        return result.output.find(text) != std::string::npos;
    }
    // A sanitizer report or a crash, with the output for the message.
    static void expectNoFault(const GameProcess::Result& result, const std::string& what);

private:
    std::string seed_;
};
