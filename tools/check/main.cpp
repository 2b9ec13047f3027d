// quillmark-check DOCUMENT [--assets DIR]: lists what is wrong with a stage document.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/check/ContentChecker.hpp"

int main(int argc, char** argv) {
    std::string document;
    std::string assets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (document.empty() && !arg.empty() && arg[0] != '-') {
            document = arg;
        } else {
            document.clear();
            break;
        }
    }
    if (document.empty()) {
        std::cerr << "usage: quillmark-check DOCUMENT [--assets DIR]\n";
        return 2;
    }
    std::ifstream in(document, std::ios::binary);
    if (!in) {
        std::cout << document << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto problems = ContentChecker::check(text.str(), assets);
    for (const auto& problem : problems) std::cout << ContentChecker::format(problem) << "\n";
    return problems.empty() ? 0 : 1;
}
