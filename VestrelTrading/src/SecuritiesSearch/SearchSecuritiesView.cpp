/*
 * Searches securities by text, lists the hits and links each to its details, with a row for
 * requesting a security when crypto trading is enabled. An edit passes through the text binding,
 * which stores the text and starts the search; the body then draws from the model's results and
 * error. A failure can show in two places: the banner reads the model's search error, while the
 * network fallback is bound to the provider's error. Closures that stay with the views hold the
 * model weakly.
 */
#include "VestrelTrading/SecuritiesSearch/SearchSecuritiesView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/SearchBar.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelTrading/SecurityDetails/SecurityDetailsView.h"
#include "ui/Views.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using SearchModelPtr = std::shared_ptr<SearchSecuritiesViewModel>;
using WeakSearchModel = std::weak_ptr<SearchSecuritiesViewModel>;

/// The field's text: every edit is stored and searched.
Binding<std::string> securitiesSearchTextBinding(const WeakSearchModel& weak) {
    return Binding<std::string>(
        [weak] {
            auto model = weak.lock();
            return model ? model->searchText.value() : std::string();
        },
        [weak](std::string text) {
            auto model = weak.lock();
            // Text equal to the stored one is dropped, so a field that sends its value again
            // starts no second search.
            if (!model || text == model->searchText.value())
                return;
            // Stored before the search starts, so code that reads searchText during the search
            // finds the new text.
            model->searchText = text;
            model->search(text);
        });
}

// The banner is built on each pass and its binding decides whether it shows. The binding is
// constant: it carries the error state of this pass, and the banner cannot clear the error through
// it.
AnyView securitiesSearchErrorBanner(const SearchSecuritiesViewModel& model) {
    auto banner = StatusBanner::initWithHtmlContent(
        status_banner::Warning{false}, L10n::trading_module_securities_search_result_title(), {},
        L10n::trading_module_search_result_error(), false, true,
        Binding<bool>::constant(model.searchSecuritiesError->has_value()), 20, 5);
    return themedCellClip(AnyView(banner), true).accessibilityIdentifier("securities_search_error");
}

AnyView requestNewSecurityRow(const WeakSearchModel& weak) {
    auto label = HStack({.alignment = VAlign::center, .spacing = 10},
                        {Image::asset("Icons/Indicators/Add/Filled-48")
                             .resizable()
                             .aspectRatio(ContentMode::fit)
                             .frame(48, 48),
                         VStack({.alignment = HAlign::leading, .spacing = 4},
                                {Text(L10n::trading_module_search_and_buy_security_not_found())
                                     .font(Typography::bodyMediumM())
                                     .foregroundColor(ColorAssets::typographyText()),
                                 Text(L10n::trading_module_search_and_buy_order_new_security())
                                     .foregroundColor(ColorAssets::typographyTextSecondary())})})
                     .padding(Edges::vertical, 10);
    // The destination is built when the link is followed, with the text of that moment.
    return NavigationLink(std::move(label),
                          [weak] {
                              // The text is copied into the lazy view, so later edits do not
                              // change a request page already opened. It travels as a std::string
                              // in std::any, and as an empty one if the model is gone.
                              auto model = weak.lock();
                              const auto text = model ? model->searchText.value() : std::string();
                              return drillDownContext(AnyView(LazyView([text] {
                                                          return AppCore::shared().view(
                                                              DataURL::Trading::orderSecurity(),
                                                              std::any(text));
                                                      })),
                                                      DrillDownContext::details);
                          })
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("securities_search_request_new_security");
}

// The pointer refers into the vector given to securitiesSearchRowKeys and owns nothing, so a key
// is valid only while that vector lives unchanged.
struct SecuritiesSearchRowKey {
    std::string key;
    const SearchSecuritiesResponse::Result* result;
};

/// Rows are keyed by the security's id; an id the back-end lists again gets a count, so that a
/// repeated id is one more row, not a broken list.
std::vector<SecuritiesSearchRowKey>
securitiesSearchRowKeys(const std::vector<SearchSecuritiesResponse::Result>& results) {
    std::vector<SecuritiesSearchRowKey> rows;
    rows.reserve(results.size());
    std::set<std::string> used;
    for (const auto& result : results) {
        auto key = result.id;
        // Counts up until the key is free, which also covers an id that already looks like a
        // counted one. The ids A, A, A give A, A#1, A#2, and A#1, A, A give A#1, A, A#2.
        for (int repeat = 1; used.contains(key); ++repeat)
            key = result.id + "#" + std::to_string(repeat);
        // The set takes its copy first, because the next line moves the key away.
        used.insert(key);
        rows.push_back({std::move(key), &result});
    }
    return rows;
}

// Tells three states apart: no results yet draws nothing, an empty list draws a message or the
// request row, and hits draw their section, followed by the request row if crypto trading is on.
AnyView securitiesSearchListContent(const SearchSecuritiesViewModel& model, const WeakSearchModel& weak) {
    const auto& results = model.results.value();
    const bool cryptoTrading = model.cryptoTradingEnabled.value();
    if (results && results->empty()) {
        // With a search text and crypto trading on, the request row takes the place of the
        // "nothing found" message. If the text is empty there is nothing to request, so the
        // message is shown.
        if (cryptoTrading && !model.searchText->empty())
            return Section({requestNewSecurityRow(weak)});
        return Text(L10n::trading_module_search_result_empty())
            .foregroundColor(ColorAssets::typographyTextSecondary())
            .accessibilitySortPriority(1)
            .listRowBackground(Color::clear)
            .accessibilityIdentifier("securities_search_empty");
    }
    if (!results)
        return EmptyView();
    std::vector<AnyView> sections{Section(
        {ForEach(
            securitiesSearchRowKeys(*results), [](const SecuritiesSearchRowKey& row) { return row.key; },
            [](const SecuritiesSearchRowKey& row) {
                return AnyView(SearchSecuritiesItemView{*row.result})
                    .listRowBackground(ColorAssets::backgroundSurface());
            })},
        Text(L10n::trading_module_securities_search_result_title()))};
    // Offered below the hits as well, since the wanted security may not be among them.
    if (cryptoTrading)
        sections.push_back(Section({requestNewSecurityRow(weak)}));
    return Group(std::move(sections));
}

} // namespace

AnyView SearchSecuritiesItemView::body() const {
    // Missing and empty texts are treated alike: neither adds a line, so a row has no blank gaps
    // for them.
    std::vector<AnyView> lines;
    if (result.description && !result.description->empty())
        lines.push_back(Text(*result.description)
                            .font(Typography::bodyStrongM())
                            .foregroundColor(ColorAssets::typographyText())
                            .accessibilityLabel(*result.description));
    std::vector<AnyView> symbolAndKind;
    if (result.symbol && !result.symbol->empty())
        symbolAndKind.push_back(Text(*result.symbol)
                                    .foregroundColor(ColorAssets::typographyTextSecondary())
                                    .accessibilityLabel(*result.symbol));
    if (result.kind && !result.kind->empty())
        symbolAndKind.push_back(Text(*result.kind)
                                    .foregroundColor(ColorAssets::typographyText().opacity(0.5))
                                    .padding(3)
                                    .background(ColorAssets::typographyTextSecondary().opacity(0.15))
                                    .clipShape(RoundedRectangle(4, RoundedCornerStyle::continuous))
                                    .accessibilityLabel(*result.kind));
    // This line is added even when symbol and kind are both missing; it then holds an empty stack.
    lines.push_back(
        HStack({.alignment = VAlign::center}, std::move(symbolAndKind)).font(Typography::bodyRegularS()));
    if (result.isin && !result.isin->empty())
        lines.push_back(Text(*result.isin)
                            .font(Typography::bodyRegularS())
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .accessibilityLabel(*result.isin));
    // The spacer takes up the remaining width and so keeps the texts at the leading edge.
    auto label = HStack(
        {.alignment = VAlign::center},
        {VStack({.alignment = HAlign::leading, .spacing = 2}, std::move(lines)).padding(Edges::vertical, 8),
         Spacer()});
    // The link captures its own copy of the result, so the destination does not depend on the
    // list, which a new search may replace. The details model is made by the inner factory and not
    // along with the row.
    return NavigationLink(std::move(label),
                          [result = result] {
                              return AnyView(SecurityDetailsView{
                                  [result] { return std::make_shared<SecurityDetailsViewModel>(result); }});
                          })
        .accessibilityIdentifier("securities_search_result_" + result.id);
}

AnyView SearchSecuritiesView::body(ViewContext& cx) const {
    // A view made without a factory gets a default-built model.
    auto viewModel =
        cx.stateObject(makeViewModel ? makeViewModel : StateObjectFactory<SearchSecuritiesViewModel>([] {
            return std::make_shared<SearchSecuritiesViewModel>();
        }));
    // The reference is for use within this call, where viewModel keeps the object alive; closures
    // that stay behind take the weak pointer.
    const auto& model = *viewModel;
    const WeakSearchModel weak = viewModel;
    // Results that have not arrived count as 0, just like an empty list, so the search bar is not
    // told which of the two it is.
    const auto resultsCount =
        model.results->has_value() ? static_cast<int>(model.results.value()->size()) : 0;

    // Committing does nothing because each changed text has already been searched by the binding.
    auto searchBar = AnyView(SearchBar{.text = securitiesSearchTextBinding(weak),
                                       .resultsCount = resultsCount,
                                       .isSearching = model.searchActive.value(),
                                       .onCommit = [] {},
                                       .autofocus = true,
                                       .padding = 10})
                         .padding()
                         .accessibilityIdentifier("securities_search_field");
    // The animation is tied to the results value, so it runs when the list of hits changes and not
    // for each redraw.
    auto list =
        resignKeyboardOnDragGesture(backport(List({securitiesSearchListContent(model, weak)}))
                                        .listBackgroundHidden()
                                        .animation(Animation::defaultAnimation(), model.results.value()));

    auto screen = VStack({.alignment = HAlign::center, .spacing = 0},
                         {securitiesSearchErrorBanner(model), searchBar, list})
                      .accessibilityElement(AccessibilityChildBehavior::contain)
                      .navigationTitle(L10n::trading_module_securities_search_title())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = dynamicToolbar(screen);
    const std::weak_ptr<SearchSecuritiesViewModel::SearchProvider> provider = model.searchSecuritiesProvider;
    // Reads and writes the error inside the provider, so a value written by the fallback reaches
    // the provider itself and not a copy. Without a provider there is no error to read and writes
    // are dropped.
    Binding<std::optional<Error>> providerError(
        [provider] {
            auto loader = provider.lock();
            return loader ? loader->error.value() : std::nullopt;
        },
        [provider](std::optional<Error> value) {
            if (auto loader = provider.lock())
                loader->error = std::move(value);
        });
    // The handler calls search directly with the stored text. Going through the text binding would
    // do nothing here, because it drops text that has not changed.
    screen = networkFallback(screen, providerError, false, true, true, nullptr, [weak] {
        if (auto self = weak.lock())
            self->search(self->searchText.value());
    });
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all))
        .listBackgroundHidden()
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
