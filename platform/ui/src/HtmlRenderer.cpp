#include "ui/HtmlRenderer.h"

#include "ui/AsyncImage.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace hvk {

void appendEscaped(std::string& out, std::string_view text) {
    // Runs of plain characters go in at once; most text has nothing to escape.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity;
        switch (text[i]) {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '"':
            entity = "&quot;";
            break;
        case '\'':
            entity = "&#39;";
            break;
        default:
            continue;
        }
        out.append(text.data() + plain, i - plain);
        out += entity;
        plain = i + 1;
    }
    out.append(text.data() + plain, text.size() - plain);
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

namespace {

void appendNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += '0';
        return;
    }
    char buf[32];
    double rounded = std::round(v * 100) / 100;
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded);
    if (ec == std::errc())
        out.append(buf, end);
}

/// Only token characters reach a CSS variable name.
void appendToken(std::string& out, std::string_view token) {
    for (char c : token)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_')
            out += c;
}

void appendColor(std::string& out, const Color& color) {
    if (color.isNamed()) {
        if (color.opacityFactor() < 1) {
            out += "color-mix(in srgb, var(--color-";
            appendToken(out, color.token());
            out += ") ";
            appendNumber(out, color.opacityFactor() * 100);
            out += "%, transparent)";
        } else {
            out += "var(--color-";
            appendToken(out, color.token());
            out += ')';
        }
        return;
    }
    const auto& c = color.components();
    out += "rgba(";
    appendNumber(out, std::round(c.red * 255));
    out += ',';
    appendNumber(out, std::round(c.green * 255));
    out += ',';
    appendNumber(out, std::round(c.blue * 255));
    out += ',';
    appendNumber(out, c.alpha * color.opacityFactor());
    out += ')';
}

const char* weightValue(Font::Weight w) {
    static const char* values[] = {"100", "200", "300", "400", "500", "600", "700", "800", "900"};
    return values[static_cast<int>(w)];
}

void appendFont(std::string& out, const Font& font) {
    if (!font.token.empty()) {
        out += "font:var(--font-";
        appendToken(out, font.token);
        out += ");";
        return;
    }
    if (font.relative && font.family.empty() && font.design == Font::Design::default_) {
        out += "font:var(--font-";
        out += name(font.style);
        out += ");";
        if (font.weight != Font::system(font.style).weight && !(font.style == TextStyle::headline)) {
            out += "font-weight:";
            out += weightValue(font.weight);
            out += ';';
        }
        return;
    }
    out += "font-size:";
    appendNumber(out, font.size);
    out += "px;font-weight:";
    out += weightValue(font.weight);
    out += ';';
    if (!font.family.empty()) {
        out += "font-family:&#39;";
        for (char c : font.family)
            if (c == '&')
                out += "&amp;";
            else if (c != '\'' && c != '"' && c != ';' && c != '<' && c != '>' && c != '\\')
                out += c;
        out += "&#39;;";
    } else if (font.design == Font::Design::monospaced) {
        out += "font-family:ui-monospace,monospace;";
    } else if (font.design == Font::Design::rounded) {
        out += "font-family:ui-rounded,var(--hvk-font-family);";
    } else if (font.design == Font::Design::serif) {
        out += "font-family:ui-serif,serif;";
    }
}

const char* flexAlign(HAlign a) {
    return a == HAlign::leading ? "flex-start" : a == HAlign::trailing ? "flex-end" : "center";
}
const char* flexAlign(VAlign a) {
    switch (a) {
    case VAlign::top:
        return "flex-start";
    case VAlign::bottom:
        return "flex-end";
    case VAlign::firstTextBaseline:
        return "baseline";
    case VAlign::lastTextBaseline:
        return "last baseline";
    default:
        return "center";
    }
}

void appendLength(std::string& out, const char* property, double v) {
    out += property;
    out += ':';
    if (std::isinf(v))
        out += "100%";
    else {
        appendNumber(out, v);
        out += "px";
    }
    out += ';';
}

struct Renderer {
    std::string& out;

    // What style() writes is made of tokens, numbers and filtered names, already safe inside
    // the attribute, so it goes straight into the output.
    // The bar's looks as custom properties; the page's style sheet applies the scroll edge's
    // while the content is at its top and the standard one once it scrolls.
    void barLook(const char* prefix, const NavigationBarLook& look) {
        auto property = [&](const char* name) {
            out += "--bar-";
            out += prefix;
            out += name;
            out += ':';
        };
        if (look.background != NavigationBarLook::Background::standard) {
            property("background");
            if (look.background == NavigationBarLook::Background::transparent || !look.backgroundColor)
                out += "transparent";
            else
                appendColor(out, *look.backgroundColor);
            out += ';';
        }
        const std::pair<const char*, const std::optional<Color>*> colors[] = {
            {"title-color", &look.titleColor}, {"large-title-color", &look.largeTitleColor}};
        for (const auto& [name, color] : colors)
            if (*color) {
                property(name);
                appendColor(out, **color);
                out += ';';
            }
        const std::pair<const char*, const std::optional<Font>*> fonts[] = {
            {"title-font", &look.titleFont}, {"large-title-font", &look.largeTitleFont}};
        for (const auto& [name, font] : fonts)
            if (*font) {
                property(name);
                appendFontShorthand(**font);
                out += ';';
            }
    }
    void barLooks(const NavigationBarLooks& looks) {
        barLook("", looks.standard);
        barLook("edge-", looks.scrollEdge);
    }
    void appendFontShorthand(const Font& font) {
        if (!font.token.empty()) {
            out += "var(--font-";
            appendToken(out, font.token);
            out += ')';
            return;
        }
        out += weightValue(font.weight);
        out += ' ';
        appendNumber(out, font.size);
        out += "px var(--hvk-font-family)";
    }

    void style(const Element& e) {
        static constexpr std::string_view opening = " style=\"";
        out += opening;
        const std::size_t start = out.size();
        switch (e.kind) {
        case ElementKind::vstack:
            if (e.alignment.horizontal != HAlign::center) {
                out += "align-items:";
                out += flexAlign(e.alignment.horizontal);
                out += ';';
            }
            break;
        case ElementKind::hstack:
            if (e.alignment.vertical != VAlign::center) {
                out += "align-items:";
                out += flexAlign(e.alignment.vertical);
                out += ';';
            }
            break;
        case ElementKind::navigationBar:
            if (e.barLooks)
                barLooks(*e.barLooks);
            break;
        case ElementKind::zstack:
            if (!(e.alignment == Alignment::center)) {
                out += "place-items:";
                out += flexAlign(e.alignment.vertical);
                out += ' ';
                out += flexAlign(e.alignment.horizontal);
                out += ';';
            }
            break;
        default:
            break;
        }
        if (e.spacing)
            appendLength(out, "gap", *e.spacing);
        if (e.kind == ElementKind::spacer) {
            if (e.frame && e.frame->minHeight) {
                out += "--hvk-spacer-min:";
                appendNumber(out, *e.frame->minHeight);
                out += "px;";
            }
        } else if (e.frame) {
            const auto& f = *e.frame;
            if (f.width)
                appendLength(out, "width", *f.width), out += "flex:none;";
            if (f.height)
                appendLength(out, "height", *f.height);
            if (f.minWidth)
                appendLength(out, "min-width", *f.minWidth);
            if (f.minHeight)
                appendLength(out, "min-height", *f.minHeight);
            if (f.maxWidth) {
                if (std::isinf(*f.maxWidth))
                    out += "align-self:stretch;width:100%;";
                else
                    appendLength(out, "max-width", *f.maxWidth);
            }
            if (f.maxHeight) {
                if (std::isinf(*f.maxHeight))
                    out += "flex:1 1 auto;height:100%;";
                else
                    appendLength(out, "max-height", *f.maxHeight);
            }
            if (!(f.alignment == Alignment::center) || f.maxWidth || f.maxHeight) {
                out += "display:flex;flex-direction:column;align-items:";
                out += flexAlign(f.alignment.horizontal);
                out += ";justify-content:";
                out += flexAlign(f.alignment.vertical);
                out += ';';
            }
        }
        if (!e.padding.isZero()) {
            out += "padding:";
            for (double v : {e.padding.top, e.padding.trailing, e.padding.bottom, e.padding.leading}) {
                appendNumber(out, v);
                out += "px ";
            }
            out.back() = ';';
        }
        if (e.font)
            appendFont(out, *e.font);
        if (e.foreground) {
            out += "color:";
            appendColor(out, *e.foreground);
            out += ';';
        }
        if (e.background) {
            out += "background:";
            appendColor(out, *e.background);
            out += ';';
        }
        if (e.tint) {
            out += "--tint:";
            appendColor(out, *e.tint);
            out += ';';
        }
        if (e.opacity < 1) {
            out += "opacity:";
            appendNumber(out, e.opacity);
            out += ';';
        }
        if (e.cornerRadius > 0) {
            appendLength(out, "border-radius", e.cornerRadius);
            out += "overflow:hidden;";
        }
        if (e.border) {
            out += "box-shadow:inset 0 0 0 ";
            appendNumber(out, e.border->width);
            out += "px ";
            appendColor(out, e.border->color);
            out += ';';
        }
        if (!e.shadows.empty()) {
            out += "filter:";
            for (const auto& sh : e.shadows) {
                out += "drop-shadow(";
                appendNumber(out, sh.x);
                out += "px ";
                appendNumber(out, sh.y);
                out += "px ";
                appendNumber(out, sh.radius);
                out += "px ";
                appendColor(out, sh.color);
                out += ") ";
            }
            out.back() = ';';
        }
        if (e.lineLimit) {
            out += "display:-webkit-box;-webkit-box-orient:vertical;overflow:hidden;-webkit-line-clamp:";
            char buf[16];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *e.lineLimit);
            if (ec == std::errc())
                out.append(buf, end);
            out += ';';
        }
        if (e.textAlignment)
            out += *e.textAlignment == TextAlignment::center ? "text-align:center;" : "text-align:end;";
        if (e.hidden)
            out += "visibility:hidden;";
        if (auto* z = e.attribute("zIndex")) {
            out += "z-index:";
            appendToken(out, *z);
            out += ';';
        }
        if (e.attribute("hitTesting"))
            out += "pointer-events:none;";
        if (!e.backgrounds.empty() || !e.overlays.empty())
            out += "position:relative;";
        if (out.size() == start)
            out.resize(start - opening.size()); // nothing to say: no attribute
        else
            out += '"';
    }

    void common(const Element& e, bool interactive) {
        if (interactive || e.handlers) {
            out += " data-hvk-id=\"";
            appendEscaped(out, e.id);
            out += '"';
        }
        if (!e.accessibilityLabel.empty()) {
            out += " aria-label=\"";
            appendEscaped(out, e.accessibilityLabel);
            out += '"';
        }
        if (!e.accessibilityIdentifier.empty()) {
            out += " data-testid=\"";
            appendEscaped(out, e.accessibilityIdentifier);
            out += '"';
        }
        if (!e.accessibilityHint.empty()) {
            out += " aria-description=\"";
            appendEscaped(out, e.accessibilityHint);
            out += '"';
        }
        if (e.accessibilityHidden)
            out += " aria-hidden=\"true\"";
        style(e);
    }

    void open(const char* tag, std::string_view classes, const Element& e, bool interactive = false) {
        openWith(tag, classes, {}, e, interactive);
    }
    /// `more`: further classes that come from the element's data (escaped).
    void openWith(const char* tag, std::string_view classes, std::string_view more, const Element& e,
                  bool interactive = false) {
        out += '<';
        out += tag;
        out += " class=\"";
        out += classes;
        appendEscaped(out, more);
        out += '"';
        common(e, interactive);
    }

    void attr(const char* name, std::string_view value) {
        out += ' ';
        out += name;
        out += "=\"";
        appendEscaped(out, value);
        out += '"';
    }

    void decorations(const std::vector<Element>& list, const char* cls) {
        for (const auto& d : list) {
            out += "<div class=\"";
            out += cls;
            out += "\" aria-hidden=\"true\">";
            element(d);
            out += "</div>";
        }
    }

    void children(const Element& e) {
        decorations(e.backgrounds, "decoration background");
        for (const auto& c : e.children)
            element(c);
        decorations(e.overlays, "decoration overlay");
    }

    void simple(const char* tag, std::string_view classes, const Element& e, std::string_view more = {}) {
        openWith(tag, classes, more, e);
        out += '>';
        children(e);
        out += "</";
        out += tag;
        out += '>';
    }

    void field(const Element& e) {
        bool secure = e.kind == ElementKind::secureField;
        bool multiline = e.attribute("multiline") != nullptr;
        out += "<label class=\"text-field\">";
        out += multiline ? "<textarea" : "<input";
        attr("id", e.id);
        out += " class=\"text-field-input\"";
        common(e, true);
        if (!multiline) {
            std::string type = secure ? "password" : "text";
            if (auto* k = e.attribute("keyboardType"); k && !secure) {
                if (*k == "emailAddress")
                    type = "email";
                else if (*k == "phonePad")
                    type = "tel";
                else if (*k == "URL")
                    type = "url";
                else if (*k == "numberPad" || *k == "decimalPad")
                    attr("inputmode", *k == "numberPad" ? "numeric" : "decimal");
            }
            if (auto* role = e.attribute("role"); role && *role == "search")
                type = "search";
            attr("type", type);
            attr("value", e.value); // a secure field's value is its mask
        }
        if (!e.placeholder.empty())
            attr("placeholder", e.placeholder);
        if (secure)
            attr("autocomplete",
                 e.attribute("textContentType") && *e.attribute("textContentType") == "newPassword"
                     ? "new-password"
                     : "current-password");
        else if (auto* ct = e.attribute("textContentType")) {
            attr("autocomplete", *ct == "oneTimeCode"       ? "one-time-code"
                                 : *ct == "emailAddress"    ? "email"
                                 : *ct == "telephoneNumber" ? "tel"
                                                            : *ct);
        }
        if (e.attribute("autocapitalization"))
            attr("autocapitalize", "off");
        if (e.attribute("autocorrection") || secure)
            out += " spellcheck=\"false\" autocorrect=\"off\"";
        if (auto* s = e.attribute("submitLabel"))
            attr("enterkeyhint", *s == "return" ? "enter" : *s == "continue" ? "next" : *s);
        if (!e.enabled)
            out += " disabled";
        if (e.attribute("focused"))
            out += " autofocus";
        if (multiline) {
            out += '>';
            appendEscaped(out, e.value);
            out += "</textarea>";
        } else {
            out += '>';
        }
        out += "</label>";
    }

    void picker(const Element& e) {
        auto* style = e.attribute("pickerStyle");
        if (!style || *style == "menu")
            return pickerMenu(e);
        if (style && *style == "segmented") {
            open("div", "segmented", e, true);
            out += " role=\"radiogroup\"";
            if (!e.text.empty())
                attr("aria-label", e.text);
            out += '>';
            for (const auto& o : e.options) {
                out += "<label class=\"segment\"><input type=\"radio\"";
                attr("name", e.id);
                attr("value", o.value);
                if (o.value == e.value)
                    out += " checked";
                if (!e.enabled)
                    out += " disabled";
                out += "><span>";
                appendEscaped(out, o.label);
                out += "</span></label>";
            }
            out += "</div>";
            return;
        }
        out += "<label class=\"picker hstack\">";
        if (!e.text.empty()) {
            out += "<span class=\"text\">";
            appendEscaped(out, e.text);
            out += "</span><span class=\"spacer\"></span>";
        }
        open("select", "picker-select", e, true);
        if (!e.enabled)
            out += " disabled";
        out += '>';
        for (const auto& o : e.options) {
            out += "<option";
            attr("value", o.value);
            if (o.value == e.value)
                out += " selected";
            out += '>';
            appendEscaped(out, o.label);
            out += "</option>";
        }
        out += "</select></label>";
    }

    void layer(const Element& e) {
        auto* presentation = e.attribute("presentation");
        if (!presentation) {
            open("div", "screen vstack", e);
            out += " data-hvk-layer=\"root\">";
            children(e);
            out += "</div>";
            return;
        }
        bool isAlert = *presentation == "alert" || *presentation == "confirmationDialog";
        std::string classes = isAlert ? "alert-layer " : "presentation vstack ";
        classes += *presentation;
        open("div", classes.c_str(), e, true);
        attr("id", e.id);
        if (isAlert)
            out += " role=\"alertdialog\" aria-modal=\"true\"";
        else
            out += " role=\"dialog\" aria-modal=\"true\"";
        if (e.attribute("closing"))
            out += " data-hvk-closing";
        out += '>';
        children(e);
        out += "</div>";
    }

    void navigationStack(const Element& e) {
        open("div", "navigation-stack", e);
        out += '>';
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            const auto& screen = e.children[i];
            bool top = i + 1 == e.children.size();
            open("section", "navigation-screen vstack", screen);
            if (!top)
                out += " hidden";
            out += '>';
            children(screen);
            out += "</section>";
        }
        out += "</div>";
    }

    void navigationBar(const Element& e) {
        open("header", "navigation-bar", e);
        if (auto* mode = e.attribute("titleDisplayMode"))
            attr("data-title-mode", *mode);
        out += '>';
        std::string_view slots[] = {"leading", "principal", "trailing"};
        for (const auto& c : e.children)
            if (auto* role = c.attribute("role"); role && *role == "back") {
                open("button", "button navigation-back", c, true);
                out += " type=\"button\"><span aria-hidden=\"true\">\u2039</span></button>";
            }
        for (auto slot : slots) {
            out += "<div class=\"navigation-bar-";
            out += slot;
            out += "\">";
            if (slot == "principal" && !e.text.empty()) {
                out += "<h1 class=\"navigation-title\">";
                appendEscaped(out, e.text);
                out += "</h1>";
            }
            for (const auto& c : e.children)
                if (auto* p = c.attribute("placement"); p && *p == slot)
                    for (const auto& item : c.children)
                        element(item);
            out += "</div>";
        }
        out += "</header>";
        for (const auto& c : e.children)
            if (auto* p = c.attribute("placement"); p && (*p == "bottomBar" || *p == "keyboard")) {
                out += "<div class=\"toolbar-";
                out += *p == "bottomBar" ? "bottom" : "keyboard";
                out += " hstack\">";
                for (const auto& item : c.children)
                    element(item);
                out += "</div>";
            }
    }

    void image(const Element& e) {
        if (auto* url = e.attribute("asyncURL"))
            return asyncImg(e, *url);
        const auto& img = *e.image;
        bool labelled = !e.accessibilityLabel.empty();
        if (img.kind == ImageSource::Kind::system) {
            open("span", "symbol", e);
            attr("data-symbol", img.name);
            if (!labelled)
                out += " aria-hidden=\"true\"";
            else
                out += " role=\"img\"";
            out += "></span>";
            return;
        }
        auto* mode = e.attribute("contentMode");
        std::string_view more = mode ? (*mode == "fill" ? " fill" : " fit") : "";
        openWith("img", e.attribute("resizable") ? "image resizable" : "image", more, e);
        if (img.kind == ImageSource::Kind::asset) {
            // Asset names are paths; anything that could leave the attribute or the folder is
            // encoded, and so is every pair of dots.
            out += " src=\"assets/";
            const std::string& name = img.name;
            for (std::size_t i = 0; i < name.size(); ++i) {
                char c = name[i];
                if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') {
                    out += "%2E%2E";
                    ++i;
                } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.') {
                    out += c;
                } else {
                    static constexpr char hex[] = "0123456789ABCDEF";
                    out += '%';
                    out += hex[static_cast<unsigned char>(c) >> 4];
                    out += hex[static_cast<unsigned char>(c) & 15];
                }
            }
            out += '"';
        } else {
            std::string mime =
                img.mimeType.rfind("image/", 0) == 0 ? img.mimeType : "application/octet-stream";
            std::string src = "data:" + mime + ";base64,";
            for (char c : img.base64)
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                    c == '/' || c == '=')
                    src += c;
            attr("src", src);
        }
        attr("alt", e.accessibilityLabel);
        out += '>';
    }

    void element(const Element& e) {
        switch (e.kind) {
        case ElementKind::window:
            for (const auto& c : e.children)
                element(c);
            return;
        case ElementKind::layer:
            return layer(e);
        case ElementKind::text: {
            open("span", e.attribute("redacted") ? "text redacted" : "text", e);
            out += '>';
            appendEscaped(out, e.text);
            out += "</span>";
            return;
        }
        case ElementKind::image:
            return image(e);
        case ElementKind::vstack:
            return simple("div", "vstack", e);
        case ElementKind::hstack:
            return simple("div", "hstack", e);
        case ElementKind::zstack:
            return simple("div", "zstack", e);
        case ElementKind::spacer:
            return simple("div", "spacer", e);
        case ElementKind::divider:
            return simple("div", "divider", e);
        case ElementKind::color:
            return simple("div", "color", e);
        case ElementKind::box:
            return simple("div", "box", e);
        case ElementKind::button:
        case ElementKind::navigationLink: {
            std::string_view classes = e.kind == ElementKind::button ? "button" : "button navigation-link";
            auto* role = e.attribute("role");
            openWith("button", classes, role ? " " + *role : std::string(), e, true);
            out += " type=\"button\"";
            if (!e.enabled)
                out += " disabled";
            out += '>';
            children(e);
            out += "</button>";
            return;
        }
        case ElementKind::textField:
        case ElementKind::secureField:
            return field(e);
        case ElementKind::toggle:
            out += "<label class=\"toggle-row hstack\">";
            for (const auto& c : e.children)
                element(c);
            out += "<span class=\"spacer\"></span>";
            open("input", "toggle", e, true);
            out += " type=\"checkbox\" role=\"switch\"";
            if (e.isOn)
                out += " checked";
            if (!e.enabled)
                out += " disabled";
            if (e.accessibilityLabel.empty())
                if (auto label = e.allText(); !label.empty())
                    attr("aria-label", label);
            out += "></label>";
            return;
        case ElementKind::picker:
            return picker(e);
        case ElementKind::datePicker: {
            out += "<label class=\"date-picker hstack\"><span class=\"text\">";
            appendEscaped(out, e.text);
            out += "</span><span class=\"spacer\"></span>";
            open("input", "date-picker-input", e, true);
            auto* c = e.attribute("components");
            attr("type", !c || *c == "date" ? "date" : *c == "hourAndMinute" ? "time" : "datetime-local");
            attr("value", e.value);
            if (!e.enabled)
                out += " disabled";
            out += "></label>";
            return;
        }
        case ElementKind::list: {
            auto* style = e.attribute("listStyle");
            return style ? simple("div", "list list-", e, *style) : simple("div", "list", e);
        }
        case ElementKind::section:
            open("div", "list-section-group", e);
            out += '>';
            for (const auto& h : e.backgrounds) {
                out += "<div class=\"list-section-header\">";
                element(h);
                out += "</div>";
            }
            out += "<div class=\"list-section\">";
            for (const auto& c : e.children)
                element(c);
            out += "</div>";
            for (const auto& f : e.overlays) {
                out += "<div class=\"list-section-footer\">";
                element(f);
                out += "</div>";
            }
            out += "</div>";
            return;
        case ElementKind::listRow: {
            auto* sep = e.attribute("rowSeparator");
            open("div", sep && *sep == "hidden" ? "list-row no-separator" : "list-row", e);
            if (auto* bg = e.attribute("rowBackground")) {
                out += " style=\"background:";
                if (bg->rfind("rgba:", 0) == 0) {
                    out += "rgba(";
                    for (char ch : bg->substr(5))
                        if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ',')
                            out += ch;
                    out += ')';
                } else {
                    out += "var(--color-";
                    appendToken(out, *bg);
                    out += ')';
                }
                if (auto* insets = e.attribute("rowInsets")) {
                    out += ";padding:";
                    for (char ch : *insets)
                        out += ch == ' ' ? "px " : std::string(1, ch);
                    out += "px";
                }
                out += '"';
            } else if (auto* insets = e.attribute("rowInsets")) {
                out += " style=\"padding:";
                for (char ch : *insets)
                    if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ' ' || ch == '-')
                        out += ch == ' ' ? "px " : std::string(1, ch);
                out += "px\"";
            }
            out += '>';
            children(e);
            out += "</div>";
            return;
        }
        case ElementKind::scrollView: {
            auto* axis = e.attribute("axis");
            bool horizontal = axis && *axis == "horizontal";
            std::string classes = horizontal ? "scroll hstack" : "scroll vstack";
            if (e.attribute("scrollDisabled"))
                classes += " scroll-disabled";
            open("div", classes.c_str(), e, true);
            attr("id", e.id);
            out += '>';
            children(e);
            out += "</div>";
            return;
        }
        case ElementKind::progressView:
            open("div", "progress", e);
            out += " role=\"progressbar\"";
            if (!e.value.empty())
                attr("aria-valuenow", e.value), out += " aria-valuemin=\"0\" aria-valuemax=\"1\"";
            out += "></div>";
            return;
        case ElementKind::label:
            return simple("span", "label hstack", e);
        case ElementKind::navigationStack:
            return navigationStack(e);
        case ElementKind::navigationScreen:
            return simple("section", "navigation-screen vstack", e);
        case ElementKind::navigationBar:
            return navigationBar(e);
        case ElementKind::tabView: {
            open("div", "tab-view vstack", e);
            out += '>';
            out += "<div class=\"tab-content vstack\">";
            for (const auto& c : e.children)
                if (c.kind != ElementKind::box || !c.attribute("role"))
                    element(c);
            out += "</div><nav class=\"tab-bar hstack\" role=\"tablist\">";
            for (const auto& c : e.children)
                if (c.kind == ElementKind::box && c.attribute("role"))
                    for (const auto& item : c.children)
                        element(item);
            out += "</nav></div>";
            return;
        }
        case ElementKind::tabItem:
            open("button", "tab-item vstack", e, true);
            out += " type=\"button\" role=\"tab\"";
            out += e.isOn ? " aria-selected=\"true\"" : " aria-selected=\"false\"";
            out += '>';
            children(e);
            out += "</button>";
            return;
        case ElementKind::native: {
            open("div", "native", e);
            for (const auto& [k, v] : e.attributes) {
                if (k == "nativeKind")
                    attr("data-native-kind", v);
                else if (k.rfind("native-", 0) == 0) {
                    std::string name = "data-native-";
                    appendToken(name, k.substr(7));
                    attr(name.c_str(), v);
                }
            }
            out += "></div>";
            return;
        }
        case ElementKind::alert: {
            bool dialog = e.attribute("style") != nullptr;
            open("div", dialog ? "alert confirmation-dialog vstack" : "alert vstack", e);
            out += '>';
            if (!e.text.empty()) {
                out += "<h2 class=\"alert-title\">";
                appendEscaped(out, e.text);
                out += "</h2>";
            }
            if (!e.value.empty()) {
                out += "<p class=\"alert-message\">";
                appendEscaped(out, e.value);
                out += "</p>";
            }
            out += "<div class=\"alert-buttons\">";
            for (const auto& c : e.children)
                element(c);
            out += "</div></div>";
            return;
        }
        case ElementKind::grid:
        case ElementKind::lazyVGrid:
            return grid(e);
        case ElementKind::gridRow:
            return gridRow(e);
        case ElementKind::pageView:
            return pageView(e);
        case ElementKind::page:
            return simple("div", "page vstack", e);
        case ElementKind::pageIndicator:
            return pageDot(e);
        case ElementKind::menu:
            return menu(e);
        case ElementKind::disclosureGroup:
            return disclosureGroup(e);
        case ElementKind::sheetContent:
            return sheetContent(e);
        case ElementKind::editableRow:
            return editableRow(e);
        case ElementKind::asyncImage:
            return asyncImage(e);
        case ElementKind::alertButton: {
            std::string classes = "button alert-button";
            if (auto* role = e.attribute("role"))
                classes += " " + *role;
            open("button", classes.c_str(), e, true);
            out += " type=\"button\">";
            appendEscaped(out, e.text);
            out += "</button>";
            return;
        }
        }
    }

    // Containers and controls: grids, paged views, menus, disclosure groups, sheets with
    // detents, editable rows, images from URLs.
#include "ContainersHtml.inc"
};

} // namespace

void renderHtml(const Element& root, std::string& out) {
    Renderer{out}.element(root);
}

std::string renderHtml(const Element& root) {
    // Screens are re-rendered at about the size they had: start with room for the last one.
    static std::atomic<std::size_t> lastSize{4096};
    std::string out;
    auto hint = lastSize.load(std::memory_order_relaxed);
    out.reserve(hint + hint / 8);
    renderHtml(root, out);
    lastSize.store(out.size(), std::memory_order_relaxed);
    return out;
}

} // namespace hvk
