// Composes the author's sheets with SDL surfaces, as the game's own pictures are loaded.
#include "tools/check/AuthorSheet.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "content/JsonText.hpp"
#include "content/RapidJson.hpp"
#include "engine/text/LineBreak.hpp"
#include "engine/text/Utf8.hpp"
#include "util/ContentPaths.hpp"

namespace fs = std::filesystem;

namespace {

using Problems = std::vector<ContentChecker::Problem>;
using Value = rapidjson::Value;

// The picture is shown at half size; the answer area is scaled with it.
constexpr int kScale = 2;
// Divided by the same kScale that draw applies to the answer area; if the two differed, the
// outline would no longer lie over the right part of the picture.
constexpr int kPictureW = ContentChecker::kIllustWidth / kScale;
constexpr int kPictureH = ContentChecker::kIllustHeight / kScale;
// Half of the already halved picture, so a hint picture appears at a quarter of its full size.
constexpr int kHintW = kPictureW / 2;
constexpr int kHintH = kPictureH / 2;
constexpr int kMargin = 20;
constexpr int kTextX = kMargin + kPictureW + kMargin;
constexpr int kTextW = 680;
// Columns from left to right: margin, picture, margin, text, margin. That makes the sheet 20 + 20
// + 680 + 20 = 740 pixels wider than the picture.
constexpr int kSheetW = kTextX + kTextW + kMargin;
constexpr int kHeaderH = 56;
constexpr int kBodyPoints = 17;
constexpr int kTitlePoints = 24;
constexpr int kGap = 6;

constexpr SDL_Color kInk{30, 30, 36, 255};
constexpr SDL_Color kStory{100, 100, 110, 255};
constexpr SDL_Color kHintInk{30, 80, 170, 255};
constexpr SDL_Color kAnswerInk{150, 30, 40, 255};
constexpr SDL_Color kRight{20, 120, 50, 255};
constexpr SDL_Color kArea{230, 20, 40, 255};
constexpr SDL_Color kPaper{250, 248, 242, 255};
constexpr SDL_Color kBand{226, 222, 210, 255};

// Lets Surface own an SDL surface, so the early returns below need no cleanup of their own.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Closes the font when its owner goes out of scope, which has to happen while SDL_ttf is still
// running.
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using Font = std::unique_ptr<TTF_Font, FontDeleter>;

// Gives integers as their digits, so "sectionId" or a numeric choice name can be printed. A
// missing member or another type gives an empty string, which add then leaves off the sheet.
std::string str(const Value& object, const char* key) {
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return {};
    if (it->value.IsInt()) return std::to_string(it->value.GetInt());
    if (!it->value.IsString()) return {};
    return {it->value.GetString(), it->value.GetStringLength()};
}

// The fallback of 0 carries meaning for the callers: a section without an integer "trigger" is
// drawn as a tap question, and a missing "correct_id" matches no choice because choices count from
// 1.
int integer(const Value& object, const char* key, int fallback = 0) {
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : fallback;
}

// SDL_FillRect takes a pixel value in the layout of the target surface, not a colour, so the
// colour is mapped through that surface's format.
Uint32 rgba(const SDL_Surface* s, SDL_Color c) {
    return SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
}

void fill(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, rgba(s, c));
}

// The four bars lie inside the rectangle and grow inwards. A caller that wants a line around
// something must enlarge the rectangle first, as picture does by one pixel on each side.
void frame(SDL_Surface* s, int x, int y, int w, int h, int thickness, SDL_Color c) {
    fill(s, x, y, w, thickness, c);
    fill(s, x, y + h - thickness, w, thickness, c);
    fill(s, x, y, thickness, h, c);
    fill(s, x + w - thickness, y, thickness, h, c);
}

// Lines no wider than `width`, broken where the game's own labels would break them.
std::vector<std::string> wrap(TTF_Font* font, const std::string& text, int width) {
    // Everything below is indexed by code point, not by byte: the advances, the positions the line
    // breaker asks for and the line ranges it returns. Cutting the UTF-8 text directly at those
    // positions could split a character.
    const std::u32string codePoints = qm::Utf8::decode(text);
    // Line feeds, and glyphs whose metrics cannot be read, keep an advance of 0 and so add nothing
    // to the width of a line.
    std::vector<float> advances(codePoints.size(), 0.0f);
    for (size_t i = 0; i < codePoints.size(); ++i) {
        int advance = 0;
        if (codePoints[i] != U'\n' &&
            TTF_GlyphMetrics32(font, static_cast<Uint32>(codePoints[i]), nullptr, nullptr, nullptr,
                               nullptr, &advance) == 0)
            advances[i] = static_cast<float>(advance);
    }
    std::vector<std::string> lines;
    const std::u32string_view all(codePoints);
    for (const auto& line : qm::LineBreak::wrap(all, static_cast<float>(width),
                                                [&advances](size_t i) { return advances[i]; }))
        lines.push_back(qm::Utf8::encode(all.substr(line.start, line.end - line.start)));
    return lines;
}

// One run of text in the column: its lines, colour and an optional band behind it.
struct Block {
    std::vector<std::string> lines;
    SDL_Color color = kInk;
    bool marked = false;  // the right choice
};

// A section measured before it is drawn. The section pointer refers into the parsed document, so a
// layout must not outlive it.
struct SectionLayout {
    const Value* section = nullptr;
    std::vector<Block> blocks;
    int height = 0;
};

// Draws one sheet per stage in two passes: layout wraps the texts and measures every section, then
// stage creates a surface of the summed height and draw paints into it. The two passes repeat the
// same decisions (tap or choice, picture hint or text, line height and gap), so a change in one
// has to be made in the other or sections will overlap. Problems go to the caller's list, and a
// missing picture does not stop the sheet.
class Composer {
public:
    Composer(const AuthorSheet::Sources& sources, TTF_Font* body, TTF_Font* title,
             Problems& problems)
        : sources_(sources), body_(body), title_(title), problems_(problems) {}

    // Lays out all sections first because the surface needs its final height when it is created.
    // The position is the stage's index in "data" and names both the file and the problems.
    // Returns true only once the PNG is written.
    bool stage(const Value& stage, int position, const std::string& outDir) {
        const int group = integer(stage, "group");
        const auto sections = stage.FindMember("section");
        std::vector<SectionLayout> layouts;
        if (sections != stage.MemberEnd() && sections->value.IsArray()) {
            for (const auto& section : sections->value.GetArray())
                if (section.IsObject()) layouts.push_back(layout(section));
        }
        // Sections of height 400 and 300 give 56 + 20 + (400 + 20) + (300 + 20) = 816. The drawing
        // loop below moves down by the same amounts, which leaves one margin at the bottom.
        int height = kHeaderH + kMargin;
        for (const auto& l : layouts) height += l.height + kMargin;
        Surface sheet(
            SDL_CreateRGBSurfaceWithFormat(0, kSheetW, height, 32, SDL_PIXELFORMAT_RGBA32));
        if (!sheet) return false;
        fill(sheet.get(), 0, 0, kSheetW, height, kPaper);
        fill(sheet.get(), 0, 0, kSheetW, kHeaderH, kBand);
        text(sheet.get(), title_,
             "stage " + std::to_string(position) + "  (series " + std::to_string(group) + ")  " +
                 str(stage, "stageName"),
             kMargin, 14, kInk);
        int y = kHeaderH + kMargin;
        const std::string where = "stage " + std::to_string(position);
        for (size_t k = 0; k < layouts.size(); ++k) {
            draw(sheet.get(), layouts[k], group, y, where + " section " + std::to_string(k + 1));
            y += layouts[k].height + kMargin;
            // The rule is two pixels high and sits in the middle of the 20 pixel margin, with nine
            // rows free above and below. The last section gets none.
            if (k + 1 < layouts.size())
                fill(sheet.get(), kMargin, y - kMargin / 2 - 1, kSheetW - 2 * kMargin, 2, kBand);
        }
        char name[32];
        // Two digits are a minimum: position 7 gives "stage_07.png", 120 gives "stage_120.png".
        // The longest int still fits in the 32 bytes.
        std::snprintf(name, sizeof name, "stage_%02d.png", position);
        const std::string path = (fs::path(outDir) / name).string();
        if (IMG_SavePNG(sheet.get(), path.c_str()) != 0) {
            problems_.push_back({path, std::string("cannot be written: ") + IMG_GetError()});
            return false;
        }
        return true;
    }

private:
    const AuthorSheet::Sources& sources_;
    TTF_Font* body_;
    TTF_Font* title_;
    Problems& problems_;

    // An empty value drops its label too, so no lone "Q: " is left. Label and value are wrapped
    // together, which counts the label in the width of the first line.
    void add(SectionLayout& l, const std::string& label, const std::string& value, SDL_Color color,
             bool marked = false) {
        if (value.empty()) return;
        l.blocks.push_back({wrap(body_, label + value, kTextW), color, marked});
    }

    // Turns a section into text blocks in reading order and computes the height it needs. It draws
    // nothing and reports nothing.
    SectionLayout layout(const Value& section) {
        SectionLayout l;
        l.section = &section;
        const bool tap = integer(section, "trigger") == 0;
        add(l, "", "§" + str(section, "sectionId") + (tap ? "  tap" : "  choice"), kInk);
        add(l, "", str(section, "top_script"), kStory);
        add(l, "Q: ", str(section, "question"), kInk);
        if (!tap) {
            const auto choices = section.FindMember("choice");
            const int correct = integer(section, "correct_id");
            if (choices != section.MemberEnd() && choices->value.IsArray()) {
                int n = 0;
                for (const auto& choice : choices->value.GetArray()) {
                    if (!choice.IsObject()) continue;
                    // "correct_id" counts from 1, so n is raised before the comparison: with 2,
                    // the second choice object is marked.
                    const bool right = ++n == correct;
                    add(l, right ? "  ◎ " : "  ・ ", str(choice, "choice_name"),
                        right ? kRight : kInk, right);
                }
            }
        }
        const std::string hint = str(section, "hint");
        // The hint field holds either a text or a file name, and ".png" anywhere in it decides.
        // draw makes the same test.
        const bool pictureHint = hint.find(".png") != std::string::npos;
        add(l, "Hint: ", pictureHint ? "(picture, below the question picture) " + hint : hint,
            kHintInk);
        add(l, "A: ", str(section, "answer"), kAnswerInk);
        add(l, "After: ", str(section, "end_script"), kStory);
        const int lineSkip = TTF_FontLineSkip(body_);
        int textH = 0;
        // With a line skip of 24, blocks of two and one lines take 48 + 6 + 24 + 6 = 84 pixels.
        for (const auto& b : l.blocks) textH += static_cast<int>(b.lines.size()) * lineSkip + kGap;
        // A picture hint hangs half a margin below the question picture, so the picture column can
        // be taller than the text beside it.
        const int pictureH = kPictureH + (pictureHint ? kMargin / 2 + kHintH : 0);
        l.height = std::max(textH, pictureH);
        return l;
    }

    // Draws a single line with its top left corner at x, y. A line that cannot be rendered is left
    // out without a problem entry.
    void text(SDL_Surface* target, TTF_Font* font, const std::string& line, int x, int y,
              SDL_Color color) {
        if (line.empty()) return;
        Surface rendered(TTF_RenderUTF8_Blended(font, line.c_str(), color));
        if (!rendered) return;
        // The rendered glyphs carry their coverage in the alpha channel; blending lets the paper
        // or the green band show around them.
        SDL_SetSurfaceBlendMode(rendered.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect to{x, y, rendered->w, rendered->h};
        SDL_BlitSurface(rendered.get(), nullptr, target, &to);
    }

    // The picture `name` of series `group` (or `folder` below the image folder), as RGBA.
    Surface load(const std::string& folder, const std::string& name, const std::string& where) {
        // The name comes from the document and must be checked before it is joined: the path
        // operator drops everything to the left of an absolute name.
        if (!ContentPaths::isSafeName(name)) {
            problems_.push_back({where, "\"" + name + "\" is not a safe image name"});
            return nullptr;
        }
        const std::string path = (fs::path(sources_.imageDir) / folder / name).string();
        Surface raw(IMG_Load(path.c_str()));
        if (!raw) {
            problems_.push_back({where, path + " cannot be read"});
            return nullptr;
        }
        // Image files come in various pixel layouts. Converting them here lets picture stretch a
        // surface into another of the same format.
        return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    // Scales the image to w by h, or draws a band with "missing" when there is none, so the sheet
    // keeps its arrangement either way.
    void picture(SDL_Surface* sheet, SDL_Surface* image, int x, int y, int w, int h) {
        SDL_Rect to{x, y, w, h};
        if (image) {
            // SDL_SoftStretchLinear does not convert between formats, so this surface uses the
            // format that load returns.
            Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
            if (scaled && SDL_SoftStretchLinear(image, nullptr, scaled.get(), nullptr) == 0) {
                SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(scaled.get(), nullptr, sheet, &to);
            }
        } else {
            fill(sheet, x, y, w, h, kBand);
            text(sheet, body_, "missing", x + 10, y + 10, kAnswerInk);
        }
        frame(sheet, x - 1, y - 1, w + 2, h + 2, 1, kInk);
    }

    // Paints one section from `top` downwards, within the height that layout reserved for it.
    void draw(SDL_Surface* sheet, const SectionLayout& l, int group, int top,
              const std::string& where) {
        const Value& section = *l.section;
        const std::string illust = std::to_string(group) + "/illust";
        Surface image = load(illust, str(section, "question_image"), where);
        picture(sheet, image.get(), kMargin, top, kPictureW, kPictureH);
        if (integer(section, "trigger") == 0) {
            // The document gives the centre of the area, y counted down from the top edge.
            const int w = integer(section, "answer_w") / kScale;
            const int h = integer(section, "answer_h") / kScale;
            // From the centre to the left edge: with answer_x 300 and answer_w 100 the width is 50
            // and x is 20 + 150 - 25 = 145.
            const int x = kMargin + integer(section, "answer_x") / kScale - w / 2;
            const int y = top + integer(section, "answer_y") / kScale - h / 2;
            // A paper-coloured rim goes around the red outline so that it stands out from the
            // picture behind it.
            frame(sheet, x - 2, y - 2, w + 4, h + 4, 2, kPaper);
            frame(sheet, x, y, w, h, 3, kArea);
        }
        const std::string hint = str(section, "hint");
        if (hint.find(".png") != std::string::npos && image) {
            // The game lays the hint sheet over the question picture.
            Surface overlay = load("hint", hint, where);
            // The overlay is blended into a copy, which leaves the loaded question picture
            // unchanged.
            Surface both(SDL_DuplicateSurface(image.get()));
            // If the overlay cannot be loaded, the plain question picture is shown in its place
            // and load has already noted the problem.
            if (overlay && both) {
                SDL_SetSurfaceBlendMode(overlay.get(), SDL_BLENDMODE_BLEND);
                // Stretches the overlay over the whole picture, whatever size it has.
                SDL_BlitScaled(overlay.get(), nullptr, both.get(), nullptr);
            }
            picture(sheet, both.get(), kMargin, top + kPictureH + kMargin / 2, kHintW, kHintH);
        }
        const int lineSkip = TTF_FontLineSkip(body_);
        int y = top;
        for (const auto& block : l.blocks) {
            const int h = static_cast<int>(block.lines.size()) * lineSkip;
            // The band has to be painted before its lines, since filling replaces pixels. It
            // reaches one pixel beyond the text above and below, which stays within the gap
            // between blocks.
            if (block.marked)
                fill(sheet, kTextX - 4, y - 1, kTextW + 8, h + 2, {214, 238, 216, 255});
            for (const auto& line : block.lines) {
                text(sheet, body_, line, kTextX, y, block.color);
                y += lineSkip;
            }
            // The same gap that layout added after each block.
            y += kGap;
        }
    }
};

}  // namespace

// Checks the document, the output folder and the fonts in turn and returns at the first that is
// unusable, since no sheet can be drawn without them. After that, problems with single stages are
// collected and the next stage is still drawn.
std::vector<ContentChecker::Problem> AuthorSheet::write(std::string_view documentText,
                                                        const Sources& sources,
                                                        const std::string& outDir) {
    Problems problems;
    rapidjson::Document document;
    if (!JsonText::parse(document, documentText) || !document.IsObject() ||
        !document.HasMember("data") || !document["data"].IsArray()) {
        problems.push_back({"document", "no \"data\" array to draw"});
        return problems;
    }
    std::error_code ec;
    // The error is not examined here because the folder check that follows decides: a folder that
    // already exists is fine.
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir, ec)) {
        problems.push_back({outDir, "is not a folder that can be written"});
        return problems;
    }
    // Remembers whether the caller had SDL_ttf running, so that it is shut down at the end only if
    // it was started here.
    const bool ttfWasUp = TTF_WasInit() > 0;
    if (!ttfWasUp && TTF_Init() != 0) {
        problems.push_back({"fonts", std::string("cannot start: ") + TTF_GetError()});
        return problems;
    }
    IMG_Init(IMG_INIT_PNG);
    {
        // The fonts live in this inner block so that they are closed before TTF_Quit; closing them
        // afterwards would use a library that is already shut down.
        Font body(TTF_OpenFont(sources.fontPath.c_str(), kBodyPoints));
        Font title(TTF_OpenFont(sources.fontPath.c_str(), kTitlePoints));
        if (!body || !title) {
            problems.push_back({sources.fontPath, "cannot be opened as a font"});
        } else {
            Composer composer(sources, body.get(), title.get(), problems);
            const Value& data = document["data"];
            // Elements that are not objects are skipped but still counted, so the number in a file
            // name is the index in "data".
            for (rapidjson::SizeType i = 0; i < data.Size(); ++i)
                if (data[i].IsObject()) composer.stage(data[i], static_cast<int>(i), outDir);
        }
    }
    if (!ttfWasUp) TTF_Quit();
    return problems;
}
