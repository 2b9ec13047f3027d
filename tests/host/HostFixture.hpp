// A test engine with a recording host, a recording Five plugin, a small string table and
// fresh game singletons; host calls and Five steps land in one list, in the order they ran.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/AppInfo.hpp"
#include "engine/core/Director.hpp"
#include "engine/testing/RecordingHost.hpp"
#include "engine/testing/TestEngine.hpp"
#include "host/FiveAd.hpp"
#include "host/VelaFiveManager.hpp"
#include "tests/host/RecordingFivePlugin.hpp"
#include "util/Localize.hpp"

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "quillmark-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        assets_ = pattern;
        std::ofstream(assets_ / "Localizable.strings")
            << "\"five_app_id_android\" = \"app-1\";\n"
               "\"five_rectangle_id_android\" = \"slot-9\";\n";

        AppInfo::resetForTesting();
        Localize::resetForTesting();
        qm::testing::TestEngineOptions options;
        options.assetRoot = assets_.string();
        engine_ = std::make_unique<qm::testing::TestEngine>(options);
        host()->onCall = [this](const qm::RecordingHost::Call& call) {
            steps.push_back(describe(call));
        };
        five = std::make_shared<RecordingFivePlugin>(steps);
        FiveAd::setPlugin(five);
        // Reads the table now, so its language lookup does not show up among the steps.
        Localize::getString("five_app_id_android");
        steps.clear();
        host()->clear();
    }

    void TearDown() override {
        VelaFiveManager::hideFIVERectangle();
        FiveAd::setPlugin(nullptr);
        engine_.reset();
        AppInfo::resetForTesting();
        Localize::resetForTesting();
        std::filesystem::remove_all(assets_);
    }

    qm::RecordingHost* host() { return engine_->host(); }
    qm::Engine& engine() { return engine_->engine(); }
    AppInfo* info() { return AppInfo::getInstance(); }

    // Makes every rectangle draw (and, for the trap, every trap draw) yield `id`; -1 empties
    // the pool.
    static void poolOf(NetworkPool& pool, int id) {
        pool.rebuild(id == 0 ? 1 : 0, id == 1 ? 1 : 0, id == 2 ? 1 : 0);
    }

    static std::string describe(const qm::RecordingHost::Call& call) {
        std::string args;
        for (const auto& arg : call.args) {
            if (!args.empty()) args += ",";
            std::visit(
                [&](const auto& v) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                        args += fmt::format("{}", v);
                },
                arg);
        }
        return call.name + "(" + args + ")";
    }

    std::vector<std::string> steps;
    std::shared_ptr<RecordingFivePlugin> five;

private:
    std::filesystem::path assets_;
    std::unique_ptr<qm::testing::TestEngine> engine_;
};
