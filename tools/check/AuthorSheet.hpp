// One picture per stage for authors: every section's picture with its answer area outlined (or
// its choices with the right one marked), beside its story, question, hint and explanation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/check/ContentChecker.hpp"

class AuthorSheet {
public:
    struct Sources {
        std::string imageDir;  // "assets/image" or "assets/image_en": holds "<series>/illust/"
        std::string fontPath;  // a TrueType font with Japanese glyphs
    };

    // Writes "stage_XX.png" into `outDir` for every stage of the document. Returns what kept a
    // sheet from being complete (unreadable document or font, missing picture, failed write).
    static std::vector<ContentChecker::Problem> write(std::string_view documentText,
                                                      const Sources& sources,
                                                      const std::string& outDir);
};
