/*
 * Draws one row of the search list: an icon, the title with an optional value at the end, and a
 * summary below when there is one. The icon is picked in falling order: the result's own icon, a
 * symbol for its type, then a magnifying glass. Own icons go through SearchRemoteIconImage, which
 * loads the address in a task and keeps the outcome in view state as a SearchIconPhase.
 */
#include "VestrelDashboard/Search/SearchResultItem.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/IconView.h"
#include "VestrelCore/UI/RemoteImageLoading.h"
#include "VestrelCore/UI/Spinner.h"
#include "VestrelDashboard/Search/SearchResultTypes.h"
#include "foundation/Base64.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <string>
#include <utility>

namespace hvk {

namespace {

constexpr const char* searchRemoteIconFallback = "Icons/Indicators/Warning/Inverted-48";

/// The load of one address: nothing yet, the picture (as a data image), or a failure.
struct SearchIconPhase {
    enum class Kind { empty, success, failure } kind = Kind::empty;
    std::string mimeType, base64;
    std::string address; // the address this phase belongs to
};

/// An icon loaded through the app's image fetch (pinned session, configured hosts only), with
/// the pulsing placeholder while it loads and `fallback` when it cannot. No address fails at once.
struct SearchRemoteIconImage {
    std::optional<URL> url;
    AnyView fallback;

    AnyView body(ViewContext& cx) const {
        auto& phase = cx.state<SearchIconPhase>();
        if (!url)
            return ZStack({fallback});
        const auto address = url->absoluteString();
        AnyView content = IconLoadingAnimation{};
        // Until the task for a new address has run, the state may still hold the phase of the old
        // one. If the row goes from address A to B, a success for A fails this test and the
        // placeholder is drawn instead of A's picture.
        if (phase->address == address) {
            if (phase->kind == SearchIconPhase::Kind::success)
                content = Image::data(phase->mimeType, phase->base64).resizable();
            else if (phase->kind == SearchIconPhase::Kind::failure)
                content = fallback;
        }
        // The fetch function and the address are copied now, because the task's closure can run
        // after body has returned, when cx can no longer be used.
        const auto fetch = cx.environment<RemoteImageFetchKey>();
        const URL target = *url;
        return ZStack({content}).task(address, [phase, fetch, target, address]() -> AnyCancellable {
            // Clears the phase first, so that a repeated load of the same address goes back to the
            // placeholder instead of keeping an earlier outcome.
            phase.set(SearchIconPhase{.address = address});
            auto fail = [phase, address] {
                phase.set(SearchIconPhase{.kind = SearchIconPhase::Kind::failure, .address = address});
            };
            // Without a fetch function in the environment the load counts as failed, and the empty
            // cancellable leaves nothing to stop.
            if (!fetch) {
                fail();
                return {};
            }
            // The subscription is handed to the task, which then holds the running load; dropping
            // it here would cancel the load.
            return fetch(target).sink(
                [fail](const Completion<Error>& completion) {
                    // A normal completion changes nothing, since the arriving bytes set the phase
                    // themselves.
                    if (completion.isFailure())
                        fail();
                },
                [phase, address, fail](const Data& bytes) {
                    auto mime = imageMimeType(bytes);
                    // Bytes that are not recognised as an image count as a failure, even though
                    // the fetch itself succeeded.
                    if (!mime) {
                        fail();
                        return;
                    }
                    phase.set(SearchIconPhase{.kind = SearchIconPhase::Kind::success,
                                              .mimeType = *mime,
                                              .base64 = base64Encoded(ByteView(bytes)),
                                              .address = address});
                });
        });
    }
};

} // namespace

// Values are strong unless the result's host is e-documents; an address without a host counts as
// strong as well.
bool SearchResultItem::usesStrongValueStyle(const SearchModel::Result& result) {
    const auto host = result.url.host();
    return !host || *host != "e-documents";
}

AnyView SearchResultItem::remoteIcon() const {
    // Needs an icon to be present: iconView checks this before calling, and the dereference is
    // undefined otherwise.
    const auto& icon = *searchResult.icon;
    // Without a base address the icon string has two uses: it is parsed as an address to load, and
    // it is the asset name drawn when that fails. This form is 20 by 20 and unclipped, while the
    // form with a base address is a 40 by 40 circle.
    if (!searchResult.iconBaseUrl) {
        return AnyView(SearchRemoteIconImage{URL::parse(icon), assetImage(icon)})
            .frame(20, 20)
            .padding(Edges::top, 4)
            .accessibilityIdentifier("search_result_remote_icon");
    }
    const auto address = resolvedIconURLString(searchResult);
    // A tinted asset is drawn as a template of the colour.
    auto warning = Image::asset(searchRemoteIconFallback)
                       .resizable()
                       .foregroundColor(ColorAssets::graphicsIconStandard())
                       .accessibilityIdentifier("search_result_icon_fallback");
    // An address that cannot be resolved becomes nullopt, which shows the warning picture at once
    // without a fetch.
    return AnyView(SearchRemoteIconImage{address ? URL::parse(*address) : std::nullopt, warning})
        .frame(40, 40)
        .clipShape(Circle())
        .overlay(Circle().stroke(ColorAssets::componentsDividerLine(), 1))
        .accessibilityIdentifier("search_result_remote_icon");
}

AnyView SearchResultItem::iconView() const {
    if (searchResult.icon && !searchResult.icon->empty())
        return remoteIcon();
    if (searchResult.type)
        return symbolImage(*searchResult.type).foregroundColor(Color::accentColor).accessibilityIdentifier(
            "search_result_symbol");
    return AnyView(IconView{Image::system("magnifyingglass"), 25, false})
        .accessibilityIdentifier("search_result_magnifier");
}

AnyView SearchResultItem::valueText() const {
    const auto& value = searchResult.resultValue;
    // An absent and an empty value both give an empty view, so the title row simply ends with its
    // spacer.
    if (!value || value->empty())
        return AnyView();
    auto text = Text(*value).accessibilityIdentifier("search_result_value");
    if (usesStrongValueStyle(searchResult))
        return text.font(Typography::bodyStrongM()).foregroundColor(ColorAssets::typographyText());
    return text.foregroundColor(ColorAssets::typographyTextSecondary());
}

AnyView SearchResultItem::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<AppCore>();
    std::vector<AnyView> column{HStack({.alignment = VAlign::center},
                                       {Text(searchResult.title)
                                            .foregroundColor(ColorAssets::typographyText())
                                            .multilineTextAlignment(TextAlignment::leading),
                                        Spacer(), valueText()})};
    if (!searchResult.summary.empty())
        column.push_back(Text(searchResult.summary)
                             .font(Typography::bodyRegularS())
                             .foregroundColor(ColorAssets::typographyTextSecondary())
                             .multilineTextAlignment(TextAlignment::leading)
                             .accessibilityIdentifier("search_result_summary"));
    // The column takes the rest of the row, so that the spacer puts the value at its end.
    return HStack({.alignment = VAlign::center, .spacing = 12},
                  {iconView(), VStack({.alignment = HAlign::leading}, std::move(column))
                                   .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})})
        .padding(Edges::vertical, 2);
}

} // namespace hvk
