// quillmark-check DOCUMENT [--assets DIR] [--sheet OUT]: lists what is wrong with a stage
// document; with --sheet it also draws one author's sheet per stage into OUT.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/check/AuthorSheet.hpp"
#include "tools/check/ContentChecker.hpp"

namespace fs = std::filesystem;

namespace {

// The sheets read the pictures from the assets given, or else from the build's copy, which is
// also where the game's font lives.
AuthorSheet::Sources sheetSources(const std::string& document, const std::string& assets) {
    const fs::path built(QUILLMARK_BUILD_ASSETS);
    const fs::path root = assets.empty() ? built : fs::path(assets);
    // The English document is played with the English pictures (picture hints carry words).
    const bool english = fs::path(document).stem().string().ends_with("_en");
    fs::path images = root / (english ? "image_en" : "image");
    if (!fs::is_directory(images)) images = root / "image";
    fs::path font = root / "fonts" / "ipagp.ttf";
    if (!fs::exists(font)) font = built / "fonts" / "ipagp.ttf";
    return {images.string(), font.string()};
}

}  // namespace

int main(int argc, char** argv) {
    std::string document;
    std::string assets;
    std::string sheet;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (document.empty() && !arg.empty() && arg[0] != '-') {
            document = arg;
        } else {
            document.clear();
            break;
        }
    }
    if (document.empty()) {
        std::cerr << "usage: quillmark-check [--sheet OUT] DOCUMENT [--assets DIR]\n";
        return 2;
    }
    std::ifstream in(document, std::ios::binary);
    if (!in) {
        std::cout << document << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto problems = ContentChecker::check(text.str(), assets);
    if (!sheet.empty()) {
        const auto drawn = AuthorSheet::write(text.str(), sheetSources(document, assets), sheet);
        problems.insert(problems.end(), drawn.begin(), drawn.end());
    }
    for (const auto& problem : problems) std::cout << ContentChecker::format(problem) << "\n";
    return problems.empty() ? 0 : 1;
}
