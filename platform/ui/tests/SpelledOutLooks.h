#pragma once
// Markup with each element's looks written out one way, whether they came in its style attribute
// (the standalone page) or as the rule its generated class names (a frame): two markups that
// give their elements the same looks read the same.
#include "ui/HtmlRenderer.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk::test {

inline std::string unescapedAttribute(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        for (auto [entity, c] : {std::pair<std::string_view, char>{"&#39;", '\''}, {"&amp;", '&'}, {"&quot;", '"'},
                                 {"&lt;", '<'}, {"&gt;", '>'}})
            if (text.substr(i).starts_with(entity)) {
                out += c;
                i += entity.size() - 1;
                replaced = true;
                break;
            }
        if (!replaced)
            out += text[i];
    }
    return out;
}

/// One tag with its looks after its other attributes as " {declarations}", its key left out
/// (only frames have keys). The first style attribute counts, as the browser reads it.
inline std::string tagSpelledOut(std::string_view tag, const HtmlStyleSheet* sheet, std::string& failure) {
    std::size_t i = 1;
    while (i < tag.size() && tag[i] != ' ' && tag[i] != '>' && tag[i] != '/')
        ++i;
    std::string out(tag.substr(0, i));
    std::string looks;
    bool styled = false, classed = false;
    while (i < tag.size()) {
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        if (i >= tag.size() || tag[i] == '>' || tag[i] == '/')
            break;
        auto nameEnd = tag.find_first_of("= >", i);
        auto name = tag.substr(i, nameEnd - i);
        i = nameEnd;
        std::string_view value;
        bool hasValue = false;
        if (tag[i] == '=') {
            auto close = tag.find('"', i + 2);
            value = tag.substr(i + 2, close - i - 2);
            i = close + 1;
            hasValue = true;
        }
        if (name == "data-k")
            continue;
        if (name == "class" && std::exchange(classed, true))
            failure = "two class attributes, the second ignored: " + std::string(tag);
        if (name == "style") {
            if (!styled)
                looks = unescapedAttribute(value);
            styled = true;
            continue;
        }
        if (name == "class" && sheet) {
            std::string kept;
            bool generated = false;
            std::size_t at = 0;
            while (at <= value.size()) {
                auto end = value.find(' ', at);
                auto token = value.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
                at = end == std::string_view::npos ? value.size() + 1 : end + 1;
                if (token.size() > 1 && token[0] == '_') {
                    if (generated || styled)
                        failure = "a second look for one tag: " + std::string(tag);
                    generated = styled = true;
                    const auto index = std::stoul(std::string(token.substr(1)), nullptr, 36);
                    if (index >= sheet->rules.size())
                        failure = "a class without its rule: " + std::string(tag);
                    else
                        looks = sheet->rules[index];
                    continue;
                }
                if (generated && token.starts_with("st-"))
                    continue;
                if (!kept.empty())
                    kept += ' ';
                kept += token;
            }
            if (kept.empty() && generated)
                continue; // the class attribute came with the looks
            out += " class=\"" + kept + '"';
            continue;
        }
        out += ' ';
        out += name;
        if (hasValue) {
            out += "=\"";
            out += value;
            out += '"';
        }
    }
    if (!looks.empty())
        out += " {" + looks + '}';
    out += tag.substr(i);
    return out;
}

/// `html` with every tag spelled out (see `tagSpelledOut`); `sheet` for a frame's markup.
inline std::string looksSpelledOut(std::string_view html, const HtmlStyleSheet* sheet, std::string& failure) {
    std::string out;
    std::size_t at = 0;
    while (at < html.size()) {
        auto open = html.find('<', at);
        out += html.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at);
        if (open == std::string_view::npos)
            break;
        if (html.substr(open).starts_with("<!--") || html.substr(open).starts_with("</")) {
            auto close = html.find('>', open);
            out += html.substr(open, close + 1 - open);
            at = close + 1;
            continue;
        }
        auto close = html.find('>', open);
        out += tagSpelledOut(html.substr(open, close + 1 - open), sheet, failure);
        at = close + 1;
    }
    return out;
}

} // namespace hvk::test
