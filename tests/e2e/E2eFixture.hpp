// Shared set-up for the end-to-end runs: scratch folders, the bundled story loaded for the
// script writer, and the measures it needs (pages of a text, sizes of pictures) taken with the
// game's own font and assets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "GameProcess.hpp"
#include "PlayScript.hpp"
#include "SavedState.hpp"

namespace qm::testing {
class TestEngine;
}

class E2eTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new empty folder under this test's scratch folder.
    std::string folder(const std::string& name);
    // The bundled document of a language ("ja" or "en").
    static std::string bundledDocument(const std::string& language = "ja");
    // The script writer's view of the story in `document`, measured for `language`.
    PlayScript::Environment environment(const std::string& document,
                                        const std::string& language = "ja");
    // Options for a run in `workDir` with its data in `dataDir`.
    GameProcess::Options options(const std::string& name, const std::string& dataDir,
                                 const std::string& script);
    // The saved progress of a data folder, as the script writer wants it.
    static PlayScript::Saved savedFrom(const std::string& dataDir);

    // Fails the test with the run's output when it did not end by itself with status 0.
    static void expectClean(const GameProcess::Result& result, const std::string& what);

    std::string scratch_;
};
