/*
 * Builds a paged tab view as one pageView element whose children are a page for each tab, followed
 * by a box of indicator dots. The selection binding is the only source of the current page: it is
 * read during the build, and both a dot's tap and the view's page handler write it back. The style
 * modifiers below reach the builder through the environment.
 */
#include "ui/Paging.h"

#include "ControlLooksApply.h"
#include "Internal.h"

namespace hvk {
namespace detail {

namespace {
// Turns a tag into a path segment that differs for different tags. Bytes outside letters, digits,
// underscore and hyphen become a percent sign and two hex digits: "a b" gives ".ta%20b". The
// percent sign is escaped too, so a tag already holding "%20" cannot collide with one holding a
// space.
std::string pageSegment(const std::string& tag) {
    std::string out = ".t";
    for (char c : tag)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            out += c;
        else {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += '%';
            // Without the cast a byte above 127 could be negative where char is signed, and index
            // outside the table.
            out += hex[static_cast<unsigned char>(c) >> 4];
            out += hex[static_cast<unsigned char>(c) & 15];
        }
    return out;
}
const char* modeName(IndexDisplayMode mode) {
    return mode == IndexDisplayMode::always ? "always" : mode == IndexDisplayMode::never ? "never" : "automatic";
}
} // namespace

void buildPagedTabView(const Scope& scope, const Binding<std::string>& selection, const std::vector<Tab>& tabs,
                       std::vector<Element>& out) {
    const auto style = scope.env.get<TabViewStyleKey>();
    // The pages' own content is not paged again.
    auto env = scope.env.with<TabViewStyleKey>({});
    auto selected = selection.get();
    // Stays 0 when no tag matches, so the first page is shown while the binding keeps its value.
    // With duplicate tags the last match wins.
    std::size_t index = 0;
    std::vector<std::string> tags;
    tags.reserve(tabs.size());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        tags.push_back(tabs[i].tag);
        if (tabs[i].tag == selected)
            index = i;
    }
    Element& view = out.emplace_back();
    view.kind = ElementKind::pageView;
    view.id = scope.path;
    view.changeExtras().value = selected;
    view.setAttribute("index", std::to_string(index));
    view.setAttribute("indexDisplayMode", modeName(style.indexDisplayMode));
    if (style.indexBackground)
        view.setAttribute("indexBackground", "always");
    view.children.reserve(tabs.size() + 1);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Element& page = view.children.emplace_back();
        page.kind = ElementKind::page;
        // The path comes from the tag, not the position, so a page keeps its identity when tabs
        // are reordered.
        const auto contentPath = scope.path + pageSegment(tabs[i].tag);
        page.id = contentPath + "~page";
        page.changeExtras().value = tabs[i].tag;
        page.isOn = i == index;
        buildView(tabs[i].content, Scope{scope.pass, contentPath, env}, page.children);
    }
    // Added after the pages, so child n of the view is page n for every valid n.
    Element dots;
    dots.kind = ElementKind::box;
    dots.id = scope.path + "~dots";
    dots.setAttribute("role", "pageIndex");
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Element& dot = dots.children.emplace_back();
        dot.kind = ElementKind::pageIndicator;
        dot.id = scope.path + "~dot" + std::to_string(i);
        dot.changeExtras().value = std::to_string(i);
        dot.isOn = i == index;
        dot.accessibilityLabel = "Page " + std::to_string(i + 1) + " of " + std::to_string(tabs.size());
        dot.on().tap = [selection, tag = tabs[i].tag] { selection.set(tag); };
        applyPageIndicatorLooks(dot);
    }
    view.children.push_back(std::move(dots));
    view.on().page = [selection, tags](std::size_t n) {
        // Page numbers refer to the tags as they were at this build; one past the end is reported
        // and ignored.
        if (n >= tags.size())
            return uiDebug("page: no page " + std::to_string(n));
        // Landing on the page already selected does not write the binding again.
        if (selection.get() != tags[n])
            selection.set(tags[n]);
    };
}

} // namespace detail

AnyView AnyView::tabViewStyle(TabViewStyle style, IndexDisplayMode indexDisplayMode) const {
    return transformEnvironment([style, indexDisplayMode](const EnvironmentValues& env) {
        // Starts from the inherited value so that an indexBackground set further out survives;
        // only the two fields below are replaced.
        auto value = env.get<TabViewStyleKey>();
        value.style = style;
        value.indexDisplayMode = indexDisplayMode;
        return env.with<TabViewStyleKey>(value);
    });
}
AnyView AnyView::tabViewStyle(TabViewStyle style) const {
    return tabViewStyle(style, IndexDisplayMode::automatic);
}
AnyView AnyView::indexViewStyleBackgroundAlways(bool always) const {
    return transformEnvironment([always](const EnvironmentValues& env) {
        auto value = env.get<TabViewStyleKey>();
        value.indexBackground = always;
        return env.with<TabViewStyleKey>(value);
    });
}

} // namespace hvk
