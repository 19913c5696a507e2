/*
 * Maps a failed back-end call to banner texts and wraps them in a warning banner, either with HTML
 * content or as a list row. Both views start from `errorBannerTexts` and return an empty group
 * when it yields nothing, so callers can place the result without testing the error first.
 */
#include "VestrelCore/Extensions/ErrorBanners.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

namespace hvk {

std::optional<ErrorBannerTexts> errorBannerTexts(const Error& error) {
    if (!isHttpClientOrServerError(error))
        return std::nullopt;
    const auto* api = error.as<APIError>();
    if (!api)
        return std::nullopt;
    // An empty title counts as no title.
    const bool hasTitle = api->title && !api->title->empty();
    ErrorBannerTexts texts;
    if (hasTitle)
        texts.title = *api->title;
    else if (api->detail)
        texts.title = strippingHtmlTags(*api->detail);
    else
        texts.title = L10n::generic_error_message();
    // Without a title the detail, if there is one, already serves as the title, so returning here
    // avoids showing it twice; additional info is left out too.
    if (!hasTitle)
        return texts;
    // Just the first additional entry is considered; if it has no text, the detail is used. The
    // entry's text keeps its markup, while the detail is stripped of tags.
    if (api->additionalInfo && !api->additionalInfo->empty() && api->additionalInfo->front().text)
        texts.message = *api->additionalInfo->front().text;
    else if (api->detail)
        texts.message = strippingHtmlTags(*api->detail);
    return texts;
}

AnyView statusBannerView(const Error& error) {
    auto texts = errorBannerTexts(error);
    if (!texts)
        return Group({});
    std::function<AnyView()> content;
    if (texts->message)
        content = [message = *texts->message] { return AnyView(HtmlAttributedText{message}); };
    // The constant binding and disabled auto-dismiss leave the banner's presence to the caller
    // that places this view.
    return Group({StatusBanner{
        .kind = status_banner::Warning{.autoDismiss = false},
        .title = texts->title,
        .description = std::nullopt,
        .bullets = {},
        .useSystemPadding = true,
        .horizontalPadding = 0,
        .verticalPadding = 0,
        .changeContentFont = true,
        .keepContentOnDismiss = false,
        .isPresented = Binding<bool>::constant(true),
        .onDismiss = nullptr,
        .content = content,
    }});
}

AnyView statusBannerListRow(const Error& error) {
    auto texts = errorBannerTexts(error);
    if (!texts)
        return Group({});
    return Group({HStack({.alignment = VAlign::center},
                         {RegularStatusBanner{status_banner::Warning{.autoDismiss = false}, texts->title,
                                              texts->message},
                          Spacer()})
                      .listRowBackground(ColorAssets::semanticWarning100())});
}

} // namespace hvk
