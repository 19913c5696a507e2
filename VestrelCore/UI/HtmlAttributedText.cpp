#include "VestrelCore/UI/HtmlAttributedText.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "ui/Views.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

namespace {

enum class HtmlTag { bold, strong, breakLine, italic, paragraph, underlined, link, headline1, listItem };

std::optional<HtmlTag> htmlTag(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, HtmlTag>, 9> table{{
        {"b", HtmlTag::bold},
        {"strong", HtmlTag::strong},
        {"br", HtmlTag::breakLine},
        {"i", HtmlTag::italic},
        {"p", HtmlTag::paragraph},
        {"u", HtmlTag::underlined},
        {"a", HtmlTag::link},
        {"h1", HtmlTag::headline1},
        {"li", HtmlTag::listItem},
    }};
    for (const auto& [raw, tag] : table)
        if (raw == name)
            return tag;
    return std::nullopt;
}

void replaceEveryOccurrence(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string replacingNamedEntities(std::string text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 23> entities{{
        {"&copy;", "\u00A9"},  {"&reg;", "\u00AE"},    {"&trade;", "\u2122"},  {"&euro;", "\u20AC"},
        {"&pound;", "\u00A3"}, {"&cent;", "\u00A2"},   {"&bull;", "\u2022"},   {"&middot;", "\u00B7"},
        {"&deg;", "\u00B0"},   {"&dollar;", "$"},      {"&hellip;", "..."},    {"&quot;", "\""},
        {"&apos;", "'"},       {"&ldquo;", "\u201C"},  {"&rdquo;", "\u201D"},  {"&lsquo;", "\u2018"},
        {"&rsquo;", "\u2019"}, {"&nbsp;", " "},        {"&shy;", ""},          {"&zwj;", ""},
        {"&zwnj;", ""},        {"&lrm;", ""},          {"&rlm;", ""},
    }};
    for (const auto& [entity, replacement] : entities)
        replaceEveryOccurrence(text, entity, replacement);
    return text;
}

// Decodes the entities XML itself knows; false for a bare ampersand or an unknown entity.
bool decodeXmlText(std::string_view raw, std::string& out) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const auto end = raw.find(';', i);
        if (end == std::string_view::npos)
            return false;
        const auto name = raw.substr(i + 1, end - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else
            return false;
        i = end;
    }
    return true;
}

class HtmlFragmentRenderer {
public:
    explicit HtmlFragmentRenderer(bool boldInAccent)
        : boldInAccent_(boldInAccent) {}

    bool parse(std::string_view markup) {
        std::vector<std::string> open;
        std::size_t i = 0;
        while (i < markup.size()) {
            if (markup[i] != '<') {
                const auto next = std::min(markup.find('<', i), markup.size());
                std::string text;
                if (!decodeXmlText(markup.substr(i, next - i), text))
                    return false;
                characters(text);
                i = next;
                continue;
            }
            const auto close = markup.find('>', i);
            if (close == std::string_view::npos)
                return false;
            std::string_view tag = markup.substr(i + 1, close - i - 1);
            i = close + 1;
            if (tag.starts_with("!--") || tag.starts_with("?"))
                continue;
            const bool isEnd = tag.starts_with('/');
            const bool selfClosing = !isEnd && tag.ends_with('/');
            if (isEnd)
                tag.remove_prefix(1);
            if (selfClosing)
                tag.remove_suffix(1);
            const auto name = tag.substr(0, std::min(tag.find_first_of(" \t\r\n"), tag.size()));
            if (name.empty())
                return false;
            if (isEnd) {
                if (open.empty() || open.back() != name)
                    return false;
                open.pop_back();
                endElement(name);
            } else {
                startElement(name);
                if (selfClosing)
                    endElement(name);
                else
                    open.emplace_back(name);
            }
        }
        return open.empty();
    }

    AttributedText result;

private:
    bool isOpen(HtmlTag tag) const { return std::find(tags_.begin(), tags_.end(), tag) != tags_.end(); }
    void removeFirst(HtmlTag tag) {
        if (auto at = std::find(tags_.begin(), tags_.end(), tag); at != tags_.end())
            tags_.erase(at);
    }
    void startElement(std::string_view name) {
        auto tag = htmlTag(name);
        if (!tag)
            return;
        tags_.push_back(*tag);
        if (*tag == HtmlTag::breakLine)
            ++newLines_;
    }
    void endElement(std::string_view name) {
        if (auto tag = htmlTag(name))
            removeFirst(*tag);
    }
    void characters(const std::string& text) {
        if (text.empty())
            return;
        std::vector<TextRun> runs;
        TextRun run{.text = text};
        run.bold = isOpen(HtmlTag::bold) || isOpen(HtmlTag::strong);
        run.italic = isOpen(HtmlTag::italic);
        run.underline = isOpen(HtmlTag::underlined);
        if (isOpen(HtmlTag::headline1)) {
            run.font = Typography::titleRegularL();
            run.color = ColorAssets::typographyTitle();
        }
        if (boldInAccent_ && isOpen(HtmlTag::bold))
            run.color = ColorAssets::standardAccent500();
        if (isOpen(HtmlTag::listItem)) {
            TextRun bullet = run;
            bullet.bold = isOpen(HtmlTag::strong);
            bullet.text = "\n  \u2022  ";
            runs.push_back(bullet);
        }
        runs.push_back(run);

        if (newLines_ > 0) {
            result.plain(std::string(static_cast<std::size_t>(newLines_), '\n'));
            appendAll(runs);
            newLines_ = 0;
            removeFirst(HtmlTag::listItem);
        } else if (isOpen(HtmlTag::link)) {
            result.plain(isOpen(HtmlTag::paragraph) ? "\n\n" : "\n");
            appendAll(runs);
            removeFirst(HtmlTag::link);
        } else if (isOpen(HtmlTag::headline1)) {
            appendAll(runs);
            result.plain("\n");
            removeFirst(HtmlTag::headline1);
        } else {
            appendAll(runs);
            if (isOpen(HtmlTag::paragraph))
                removeFirst(HtmlTag::paragraph);
            else if (isOpen(HtmlTag::listItem))
                removeFirst(HtmlTag::listItem);
        }
    }
    void appendAll(const std::vector<TextRun>& runs) {
        for (const auto& run : runs)
            result.run(run);
    }

    bool boldInAccent_;
    std::vector<HtmlTag> tags_;
    int newLines_ = 0;
};

} // namespace

AttributedText renderHtmlFragment(const std::string& html, std::optional<bool> boldInAccent) {
    HtmlFragmentRenderer renderer(boldInAccent.value_or(false));
    if (renderer.parse("<p>" + replacingNamedEntities(html) + "</p>"))
        return renderer.result;
    AttributedText plain;
    plain.plain(html);
    return plain;
}

AnyView HtmlAttributedText::body() const {
    auto text = Text(renderHtmlFragment(content, boldInAccent)).accessibilityIdentifier("html_attributed_text");
    auto tap = action;
    return text.onTapGesture([tap] {
        if (tap)
            tap();
    });
}

} // namespace hvk
