/*
 * Converts HTML to styled runs in one pass. The parser's start, end and text events reach
 * Importer, which keeps the style in force in counters and stacks and adds text to the last run or
 * opens a new one. Spacing is decided by looking at the end of the runs already written, not by
 * separate flags, so text has to be added through append to keep the runs consistent. The trailing
 * trim comes after parsing and before the runs are handed out.
 */
#include "xml/HTMLImport.h"

#include "xml/HTMLParser.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace hvk {

namespace {

// Compares exactly, so it relies on the parser delivering names in lower case.
bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements whose content is never text for the reader.
bool isHidden(std::string_view name) {
    return isOneOf(name, {"head", "title", "script", "style", "noscript", "template", "iframe", "object", "embed",
                          "svg", "math", "canvas", "audio", "video", "select", "textarea", "button", "form"});
}

// These are set off by two line breaks, which shows as a blank line; the other blocks get one.
bool isParagraph(std::string_view name) {
    return isOneOf(name, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre", "ul", "ol", "dl", "table"});
}

bool isBlock(std::string_view name) {
    return isParagraph(name) ||
           isOneOf(name, {"div", "li", "dt", "dd", "tr", "section", "article", "header", "footer", "nav", "aside",
                          "main", "address", "figure", "figcaption", "hr", "body", "html"});
}

// Only ASCII white space. A no-break space is a two-byte sequence in UTF-8 that matches none of
// these, so it is never collapsed or trimmed.
bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The link targets the system may be asked to open; anything else (script URLs, data, relative
// paths without a base) stays plain text.
std::string openableLink(const XMLAttributes& attributes) {
    const auto href = attributes.find("href");
    if (href == attributes.end())
        return {};
    std::string_view target = href->second;
    while (!target.empty() && isHtmlSpace(target.front()))
        target.remove_prefix(1);
    while (!target.empty() && isHtmlSpace(target.back()))
        target.remove_suffix(1);
    std::string lower(target.substr(0, std::min<std::size_t>(target.size(), 8)));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view scheme : {"https://", "http://", "mailto:", "tel:"})
        if (lower.starts_with(scheme))
            return std::string(target);
    return {};
}

// Between events no run is empty and no two neighbours share the same style: append skips empty
// text and joins equals, and the trimming methods drop a run they have emptied.
class Importer : public HTMLParserDelegate {
public:
    std::vector<ImportedRun> runs;

    void finish() {
        // No line breaks or spaces after the last text.
        while (!runs.empty()) {
            // Trimming goes back across runs: "Hi" followed by a run "\n\n" ends as "Hi" alone. A
            // tab stops it, so an empty last list item keeps its marker.
            auto& last = runs.back().text;
            while (!last.empty() && (last.back() == '\n' || last.back() == ' '))
                last.pop_back();
            if (!last.empty())
                break;
            runs.pop_back();
        }
    }

private:
    struct ListLevel {
        bool ordered = false;
        int next = 1;
    };

    void didStartElement(std::string_view name, const XMLAttributes& attributes) override {
        // Inside a hidden element each start adds one and each end takes one away, so text returns
        // only when the outermost hidden element closes. This needs an end event for every start,
        // also for elements without content such as br.
        if (hidden_ > 0 || isHidden(name)) {
            ++hidden_;
            return;
        }
        // The break must come before the element's own output: a list item first gets its new line
        // and then its marker.
        if (isBlock(name))
            lineBreaks(isParagraph(name) ? 2 : 1);
        if (name == "b" || name == "strong")
            ++bold_;
        else if (name == "i" || name == "em")
            ++italic_;
        else if (name == "u" || name == "ins")
            ++underline_;
        else if (name == "pre")
            ++preformatted_;
        else if (name == "a")
            links_.push_back(openableLink(attributes));
        else if (name == "ul" || name == "ol")
            lists_.push_back({name == "ol", 1});
        else if (name == "li")
            bullet();
        else if (name == "br")
            lineBreak();
        else if ((name == "td" || name == "th") && !atSpace())
            append(" ");
    }

    void didEndElement(std::string_view name) override {
        if (hidden_ > 0) {
            --hidden_;
            return;
        }
        // Clamped at zero, because a count driven below it by an unmatched end would cancel the
        // next start tag.
        if (name == "b" || name == "strong")
            bold_ = std::max(0, bold_ - 1);
        else if (name == "i" || name == "em")
            italic_ = std::max(0, italic_ - 1);
        else if (name == "u" || name == "ins")
            underline_ = std::max(0, underline_ - 1);
        else if (name == "pre")
            preformatted_ = std::max(0, preformatted_ - 1);
        else if (name == "a" && !links_.empty())
            links_.pop_back();
        else if ((name == "ul" || name == "ol") && !lists_.empty())
            lists_.pop_back();
        // Breaks are requested at both the start and the end of a block. As lineBreaks only tops
        // up to a minimum, "</p><p>" gives two line breaks and not four.
        if (isBlock(name))
            lineBreaks(isParagraph(name) ? 2 : 1);
    }

    void foundCharacters(std::string_view characters) override {
        if (hidden_ > 0)
            return;
        if (preformatted_ > 0) {
            append(characters);
            return;
        }
        // White space collapses to one space, kept with the text before it, and none at the
        // start of a line.
        std::string text;
        // With "Hi " already written, "  a \n b" adds "a b": the leading spaces are dropped
        // because atSpace() holds, and the later group shrinks to one. Asking the written runs
        // while `text` is empty gives the same result when one text arrives in several events.
        for (char c : characters) {
            if (!isHtmlSpace(c))
                text += c;
            else if (text.empty() ? !atSpace() : text.back() != ' ')
                text += ' ';
        }
        if (!text.empty())
            append(text);
    }

    void bullet() {
        std::string marker = "\u2022\t";
        // Only the innermost list counts. The number is used and then advanced, giving "1.", "2."
        // and so on; an item outside any list gets the bullet.
        if (!lists_.empty() && lists_.back().ordered)
            marker = std::to_string(lists_.back().next++) + ".\t";
        append("\t" + marker);
    }

    // At least `count` line breaks end the text so far (none before the first text).
    void lineBreaks(int count) {
        // Spaces must go first, since one standing after a line break would hide it from the count
        // below.
        trimTrailingSpaces();
        if (runs.empty())
            return;
        int have = 0;
        // Line breaks may sit in a run of their own, so the count goes back until it meets other
        // text. For "One" in bold followed by a plain "\n", the last run gives 1 and "One" gives
        // 0; with `count` 2 a single "\n" is added.
        for (auto run = runs.rbegin(); run != runs.rend() && have < count; ++run) {
            const auto& text = run->text;
            auto last = text.find_last_not_of('\n');
            have += static_cast<int>(last == std::string::npos ? text.size() : text.size() - last - 1);
            if (last != std::string::npos)
                break;
        }
        if (have < count)
            append(std::string(static_cast<std::size_t>(count - have), '\n'));
    }

    bool atLineStart() const { return runs.empty() || runs.back().text.empty() || runs.back().text.back() == '\n'; }
    /// At the start of a line or after white space: a space here would show nothing.
    bool atSpace() const {
        // atLineStart() must be asked first: it is true for empty `runs`, where back() would be
        // undefined.
        return atLineStart() || runs.back().text.back() == ' ' || runs.back().text.back() == '\t';
    }

    void lineBreak() {
        // Unlike lineBreaks this adds a break each time, even before the first text, so two br
        // elements in a row leave a blank line.
        trimTrailingSpaces();
        append("\n");
    }

    void trimTrailingSpaces() {
        while (!runs.empty()) {
            auto& text = runs.back().text;
            // Only spaces are removed, so the tab that ends a list marker stays. Spaces that end
            // preformatted text are removed as well.
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            if (!text.empty())
                return;
            runs.pop_back();
        }
    }

    void append(std::string_view text) {
        if (text.empty())
            return;
        ImportedRun run{.text = std::string(text),
                        .bold = bold_ > 0,
                        .italic = italic_ > 0,
                        .underline = underline_ > 0,
                        .link = links_.empty() ? std::string() : links_.back()};
        // Pure line breaks carry no style or link, so an underline or link does not extend over
        // them. Two bold paragraphs "A" and "B" therefore become three runs: bold "A", plain
        // "\n\n", bold "B".
        if (text.find_first_not_of('\n') == std::string_view::npos)
            run.bold = run.italic = run.underline = false, run.link.clear();
        if (!runs.empty()) {
            auto& last = runs.back();
            if (last.bold == run.bold && last.italic == run.italic && last.underline == run.underline &&
                last.link == run.link) {
                last.text += run.text;
                return;
            }
        }
        runs.push_back(std::move(run));
    }

    // Depths rather than flags: in "<b><strong>x</strong>y</b>" the count goes 1, 2, 1, so "y" is
    // still bold.
    int hidden_ = 0, bold_ = 0, italic_ = 0, underline_ = 0, preformatted_ = 0;
    // An anchor without an openable target pushes an empty string, so that its end tag removes its
    // own entry and not that of an anchor around it.
    std::vector<std::string> links_;
    // Innermost list last. Each level keeps its own number, so an outer ordered list continues
    // where it was after a nested one ends.
    std::vector<ListLevel> lists_;
};

} // namespace

std::optional<std::vector<ImportedRun>> importHTML(std::string_view html) {
    Importer importer;
    // Only a refused text gives no value; valid HTML without any visible text gives an empty
    // vector.
    if (!parseHTML(html, importer))
        return std::nullopt;
    importer.finish();
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return; without it the runs would be copied.
    return std::move(importer.runs);
}

} // namespace hvk
