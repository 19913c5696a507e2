/*
 * Collects styled runs of text and turns them into a single text element, along with modifiers for
 * how text is cut or shrunk. Each builder method funnels into run() and returns the same object,
 * so calls chain. Text() stores the runs for drawing and their joined string for reading, and
 * wires link taps to the environment's openURL action.
 */
#include "ui/RichText.h"
#include "DrawingInternal.h"

#include <cmath>

namespace hvk {

AttributedText& AttributedText::plain(std::string text) {
    return run(TextRun{.text = std::move(text)});
}
AttributedText& AttributedText::bold(std::string text) {
    return run(TextRun{.text = std::move(text), .bold = true});
}
AttributedText& AttributedText::italic(std::string text) {
    return run(TextRun{.text = std::move(text), .italic = true});
}
AttributedText& AttributedText::colored(std::string text, Color color) {
    return run(TextRun{.text = std::move(text), .color = std::move(color)});
}
AttributedText& AttributedText::withFont(std::string text, Font font) {
    return run(TextRun{.text = std::move(text), .font = std::move(font)});
}
AttributedText& AttributedText::link(std::string text, std::string url) {
    return run(TextRun{.text = std::move(text), .underline = true, .link = std::move(url)});
}
AttributedText& AttributedText::run(TextRun r) {
    // Runs with empty text are dropped, so a link without text leaves neither a run nor a link
    // index.
    if (!r.text.empty())
        runs_.push_back(std::move(r));
    return *this;
}
std::string AttributedText::string() const {
    std::string all;
    for (const auto& r : runs_)
        all += r.text;
    return all;
}

AnyView Text(const AttributedText& text) {
    Element proto;
    proto.kind = ElementKind::text;
    proto.text = text.string(); // what queries and dumps read
    detail::drawingOf(proto).runs = text.runs();
    // Indexes count linked runs only: for a plain run, link A, then link B, index 1 opens B.
    // Whoever raises openLink must count the same way.
    std::vector<std::string> links;
    for (const auto& r : text.runs())
        if (!r.link.empty())
            links.push_back(r.link);
    return detail::primitive(std::move(proto), {}, [links](Element& e, const detail::Scope& scope) {
        if (links.empty())
            return;
        // The action is taken from the environment at build time; the handler holds its own copies
        // and does not depend on the scope later.
        e.on().openLink = [links, open = scope.env.get<OpenURLKey>()](std::size_t index) {
            if (index >= links.size())
                return uiDebug("no link " + std::to_string(index) + " in this text");
            if (!open)
                return uiDebug("no openURL action for " + links[index]);
            open(links[index]);
        };
    });
}

namespace {
bool isText(const Element& e) {
    return e.kind == ElementKind::text;
}
} // namespace

AnyView AnyView::truncationMode(TruncationMode mode) const {
    return transformElements([mode](Element& e) {
        if (isText(e))
            detail::drawingOf(e).truncation = mode;
    });
}
namespace {
// A one-line field's text shrinks as a text's does; a field that grows has room below.
bool scalesToFit(const Element& e) {
    // It is the presence of the multiline attribute that excludes a field, not its value.
    return isText(e) || ((e.kind == ElementKind::textField || e.kind == ElementKind::secureField) &&
                         !e.attribute("multiline"));
}

void applyMinimumScaleFactor(Element& e, double factor) {
    if (scalesToFit(e)) {
        auto& drawing = detail::drawingOf(e);
        // A factor already set on the element wins over the one from this outer call.
        if (!drawing.minimumScaleFactor)
            drawing.minimumScaleFactor = factor;
    }
    // Descends through every child, including those of elements that do not scale themselves, so
    // texts inside a row are reached.
    for (auto& child : e.children)
        applyMinimumScaleFactor(child, factor);
}
} // namespace

AnyView AnyView::minimumScaleFactor(double factor) const {
    // A factor of 1 or more asks for no shrinking, and NaN or infinity is ignored; the view comes
    // back unchanged.
    if (!std::isfinite(factor) || factor >= 1)
        return *this;
    // Zero and negative factors end up at 0.1, while 0.5 stays as it is.
    factor = std::max(factor, 0.1);
    // As on the phone, for every text inside (an amount is a row of texts); a text that has a
    // factor of its own keeps it.
    return transformElements([factor](Element& e) { applyMinimumScaleFactor(e, factor); });
}

} // namespace hvk
