#include "ui/Style.h"

#include <mutex>
#include <unordered_set>

namespace hvk {

namespace {
// Names are kept for the life of the process (never destroyed: colours of static objects may be
// read while the program ends); the set's nodes never move.
const std::string* internedToken(std::string token) {
    static std::mutex mutex;
    static auto* names = new std::unordered_set<std::string>;
    std::lock_guard lock(mutex);
    return &*names->insert(std::move(token)).first;
}
} // namespace

const std::string& Color::token() const noexcept {
    static const std::string none;
    return token_ ? *token_ : none;
}

Color Color::rgba(double red, double green, double blue, double alpha) {
    Color c;
    c.rgba_ = {red, green, blue, alpha};
    return c;
}

Color Color::hex(std::uint32_t rgb, double alpha) {
    return rgba(((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha);
}

Color Color::named(std::string token) {
    Color c;
    if (!token.empty())
        c.token_ = internedToken(std::move(token));
    return c;
}

Color Color::opacity(double factor) const {
    Color c = *this;
    c.opacity_ *= factor;
    return c;
}

double defaultSize(TextStyle style) noexcept {
    switch (style) {
    case TextStyle::largeTitle:
        return 34;
    case TextStyle::title:
        return 28;
    case TextStyle::title2:
        return 22;
    case TextStyle::title3:
        return 20;
    case TextStyle::headline:
        return 17;
    case TextStyle::subheadline:
        return 15;
    case TextStyle::body:
        return 17;
    case TextStyle::callout:
        return 16;
    case TextStyle::footnote:
        return 13;
    case TextStyle::caption:
        return 12;
    case TextStyle::caption2:
        return 11;
    }
    return 17;
}

const char* name(TextStyle style) noexcept {
    switch (style) {
    case TextStyle::largeTitle:
        return "largeTitle";
    case TextStyle::title:
        return "title";
    case TextStyle::title2:
        return "title2";
    case TextStyle::title3:
        return "title3";
    case TextStyle::headline:
        return "headline";
    case TextStyle::subheadline:
        return "subheadline";
    case TextStyle::body:
        return "body";
    case TextStyle::callout:
        return "callout";
    case TextStyle::footnote:
        return "footnote";
    case TextStyle::caption:
        return "caption";
    case TextStyle::caption2:
        return "caption2";
    }
    return "body";
}

Font Font::system(double size, Weight weight, Design design) {
    Font f;
    f.size = size;
    f.weight = weight;
    f.design = design;
    f.relative = false;
    return f;
}

Font Font::system(TextStyle style, Weight weight) {
    Font f;
    f.style = style;
    f.size = defaultSize(style);
    f.weight = weight;
    return f;
}

Font Font::custom(std::string family, double size, TextStyle relativeTo) {
    Font f;
    f.family = std::move(family);
    f.size = size;
    f.style = relativeTo;
    return f;
}

Font Font::weighted(Weight w) const {
    Font f = *this;
    f.weight = w;
    f.token.clear();
    return f;
}

Font Font::withToken(std::string name) const {
    Font f = *this;
    f.token = std::move(name);
    return f;
}

} // namespace hvk
