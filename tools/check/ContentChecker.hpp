// Checks a stage document (and optionally the asset folders) for what the game relies on but
// never checks itself, so a broken document is caught before it is served.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ContentChecker {
public:
    struct Problem {
        std::string where;  // "data[3] section 2", "image_en/0/illust/a.png", ...
        std::string what;
    };

    // Picture size the answer areas are measured against.
    static constexpr int kIllustWidth = 600;
    static constexpr int kIllustHeight = 800;
    // The keys the game looks up in every string table.
    static const std::vector<std::string>& requiredStringKeys();

    // `assetsDir` empty: only the document is checked. Otherwise every image the document
    // names must exist in every image folder there ("image", "image_<code>"), and every string
    // table in "localizable/" must hold every required key.
    static std::vector<Problem> check(std::string_view documentText,
                                      const std::string& assetsDir = {});

    // "where: what", one line per problem.
    static std::string format(const Problem& problem);
};
