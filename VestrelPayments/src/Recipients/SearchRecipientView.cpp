// The first screen of a new payment: the search field with the scanner button, the rows for a
// new recipient, the hits of the search and the customer's earlier recipients. Every row opens
// the recipient form, filled from the recipient or prepared for a new one.
#include "VestrelPayments/Recipients/SearchRecipientView.h"

#include "RecipientViewParts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelPayments/Recipients/RecipientRoutes.h"
#include "VestrelPayments/Recipients/SearchRecipientViewModel.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

using namespace recipient_views;
using SearchRecipients = SearchRecipientViewModel;
using SearchItem = SearchRecipientView::RecipientItem;

// The search row's list cannot scroll and is held to this height, so the section header, the field
// and the row's vertical padding have to fit into it. The field at its 48 ceiling plus twice 8 of
// padding takes 64, which leaves 76 for the header and the list's own margins. Raising the field's
// ceiling or the padding means checking this value too.
constexpr double searchAreaHeight = 140;
constexpr double searchFieldMaximumHeight = 48;

/// Each part with its length in front, so that no two different part lists make one text.
std::string structuredKey(std::initializer_list<std::string> parts) {
    // The parts {"ab", "c"} give "2:ab;1:c;" and {"a", "bc"} give "1:a;2:bc;", although both join
    // to "abc". The lengths are byte counts, which is enough here, as the key is compared and not
    // shown.
    std::string key;
    for (const auto& part : parts)
        key += std::to_string(part.size()) + ":" + part + ";";
    return key;
}

// Row identity for the search hits, taken from the four texts of the recipient's own id. The
// recent list uses recipientKey instead, so the same recipient has a different identity in the two
// sections.
std::string hitKey(const Recipient& recipient) {
    const auto id = recipient.id();
    return structuredKey(
        {id.accountNumber, id.beneficiaryText, id.beneficiaryAddressText, id.intermediaryBankJSON});
}

/// The fields of the recipient's equality.
std::string recipientKey(const Recipient& recipient) {
    // An absent field is written as the one-byte text "\x01", so it stays apart from a field that
    // is present but empty: an absent BIC gives "1:\x01;" and an empty one "0:;".
    return structuredKey(
        {recipient.accountNumber.value_or("\x01"),
         recipient.bankClearingNumber ? std::to_string(*recipient.bankClearingNumber) : "\x01",
         recipient.bic.value_or("\x01"), std::string(paymentTypeRawValue(recipient.paymentType))});
}

AnyView header(const std::string& text) {
    return Text(text).foregroundColor(ColorAssets::typographyTextSecondary()).accessibilityLabel(text);
}

} // namespace

// Builds the row of a known recipient. The link is the same for all such rows; what tells them
// apart is the recipient itself, which body hands to the route as its object. A missing account
// number becomes an empty text.
SearchItem SearchItem::fromRecipient(const Recipient& recipient) {
    // Domestic recipients come with a structured address and no beneficiary lines: their name is
    // the address's, or a known recipient would read as a new one.
    std::optional<std::string> name = recipient.beneficiary ? recipient.beneficiary->name : std::nullopt;
    // An empty address name is passed over, so the row stays without a name and body falls back to
    // the title for a new recipient. A beneficiary name that is present wins over the address
    // name, even when it is empty.
    if (!name && recipient.beneficiaryAddress && !recipient.beneficiaryAddress->name.empty())
        name = recipient.beneficiaryAddress->name;
    return SearchItem{.image = std::nullopt,
                      .name = std::move(name),
                      .accountNumber = recipient.accountNumber.value_or(""),
                      .link = urlFromStaticString("//payments/recipient"),
                      .recipient = recipient,
                      .paymentType = std::nullopt,
                      .showAccountNumber = true};
}

// Builds a row for a recipient that does not exist yet. With no recipient to pass on, the typed
// text and the payment type travel inside the link. The text is also kept as the account number,
// but the row does not draw it because showAccountNumber is false.
SearchItem SearchItem::newRecipient(std::string image, std::string name, const std::string& accountText,
                                    PaymentType paymentType) {
    return SearchItem{.image = std::move(image),
                      .name = std::move(name),
                      .accountNumber = accountText,
                      .link = newRecipientLink(accountText, paymentType),
                      .recipient = std::nullopt,
                      .paymentType = paymentType,
                      .showAccountNumber = false};
}

AnyView SearchItem::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<AppCore>();
    // Taken as a pointer so that the link's closures can hold on to it after this pass. It may be
    // null, and the destination is then an empty view.
    const auto appCore = cx.environmentValues().object<AppCore>();
    std::vector<AnyView> content;
    if (image)
        content.push_back(assetImage(*image)
                              .foregroundColor(Color::accentColor)
                              .aspectRatio(ContentMode::fit)
                              .frame(FrameSpec{.width = iconSize, .height = iconSize}));
    // Rows from fromRecipient can lack a name. They then take the new-recipient title, and the
    // spoken labels below make the same distinction, so that what is read out agrees with what is
    // drawn.
    const auto title = name.value_or(L10n::payment_recipient_new());
    std::vector<AnyView> texts{Text(title)
                                   .font(Typography::bodyMediumM())
                                   .foregroundColor(ColorAssets::typographyText())
                                   .accessibilityLabel(name ? L10n::generic_account_owner_voice(*name)
                                                            : L10n::payment_recipient_new())};
    if (showAccountNumber)
        texts.push_back(Text(accountNumber)
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .accessibilityLabel(name ? L10n::accounts_financial_overview_account_number_voice(
                                                           insertingSeparator(accountNumber, 1, " "))
                                                     : accountNumber));
    content.push_back(VStack({.alignment = HAlign::leading, .spacing = 4}, std::move(texts)));
    auto label =
        HStack({.alignment = VAlign::center, .spacing = 10}, std::move(content)).padding(Edges::vertical, 10);
    // The closures copy the link and the recipient because they can run after this row value is
    // gone. The inner closure goes to LazyView, so that making the link does not by itself ask
    // AppCore for the destination view. A row without a recipient passes an empty std::any, which
    // leaves the form with nothing but the link to go by.
    auto row = NavigationLink(label, [appCore, link = link, recipient = recipient] {
        return drillDownContext(AnyView(LazyView([appCore, link, recipient] {
                                    return appCore ? appCore->view(link, recipient ? std::any(*recipient)
                                                                                   : std::any())
                                                   : AnyView(EmptyView());
                                })),
                                DrillDownContext::details);
    });
    // The untitled button behind the link does nothing: the reader skips it.
    return ZStack({}, {Button("", [] {}).accessibilityHidden(), row});
}

// Stacks the error banner, the search area and the results list. The length of the query decides
// what the results hold: more than two characters give the new-recipient rows and the hits,
// anything shorter gives the earlier recipients.
AnyView SearchRecipientView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<AppCore>();
    (void)cx.environmentObjectToActOn<NavigationModel>();
    // May be null; the scan button checks for that before it presents anything.
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    const auto viewModel = cx.stateObject([] { return std::make_shared<SearchRecipients>(); });
    auto& model = cx.observedObject(viewModel);
    // The network fallback at the end reads the error from the provider itself and not from the
    // model, so the view observes the provider as well.
    const auto provider = model.recipientsProvider.get();
    cx.observedObject(provider);

    const auto& query = model.searchQuery.get();
    // Counted in characters, not bytes, so that an accented letter does not reach the threshold
    // early. The model's filter tests the same count against the same limit of two; the two places
    // have to change together. The sections switch at once, while the hits follow after the
    // model's 300 ms debounce.
    const auto length = characterCount(query);

    // The banner is part of the stack in every pass, and showRecipientsError decides whether it is
    // presented. The model sets that flag from the provider's error; through the two-way binding,
    // the banner can write it back.
    auto errorBanner =
        VStack({.alignment = HAlign::leading},
               {themedCellClip(AnyView(StatusBanner::initWithHtmlContent(
                                   StatusBannerKind(status_banner::Warning{.autoDismiss = false}),
                                   L10n::payment_recipient_last_recipients_error(), {}, std::nullopt, false,
                                   true, bind(viewModel, &SearchRecipients::showRecipientsError), 20, 5)),
                               true)
                    .accessibilityIdentifier("recipient_search_error")});

    auto field = AnyView(CustomTextField{.text = bind(viewModel, &SearchRecipients::searchQuery),
                                         .placeholder = "",
                                         .label = L10n::payment_recipient_name_iban_account_number(),
                                         .toNextResponder = [] {},
                                         .onFocusOut = [] {},
                                         .onFocusIn = [] {},
                                         .isValidValue = false,
                                         .alwaysVisibleClearButton = false,
                                         .isBottomBorderVisible = true,
                                         .onTextChange =
                                             [viewModel](const std::string& text, NSRange range,
                                                         const std::string& replacement, bool isPaste) {
                                                 // Edits go through the model, which answers with the
                                                 // text to show and the cursor position. This is
                                                 // where a typed or pasted IBAN gets its grouping.
                                                 return viewModel->formatSearchInput(text, range, replacement,
                                                                                     isPaste);
                                             }});
    field =
        fullWidthInput(field)
            .frame(FrameSpec{
                .maxWidth = infinity, .maxHeight = searchFieldMaximumHeight, .alignment = Alignment::leading})
            .accessibilityIdentifier("recipient_search_field");
    auto scan = Button(
                    [navigation] {
                        // The scanner is presented full screen over this one. Without a navigation
                        // model the tap does nothing.
                        if (navigation)
                            navigation->present(urlFromStaticString("//payments/scan"), {},
                                                NavigationModel::NavigationType::fullScreen);
                    },
                    assetImage("Icons/Docs/Scanner/Outlined-30")
                        .foregroundColor(ColorAssets::graphicsIconStandard())
                        .frame(FrameSpec{.width = sideButtonSize, .height = sideButtonSize}))
                    .buttonStyle(PlainButtonStyle::shared())
                    .accessibilityLabel(L10n::generic_scan())
                    .accessibilityIdentifier("recipient_search_scan");
    // The field sits in a list of its own, outside the results. It therefore stays in place while
    // the results scroll, and neither the pull to refresh nor the results' animation touches it.
    auto searchArea =
        backport(List({Section({HStack({.alignment = VAlign::center, .spacing = 16}, {field, scan})
                                    .buttonStyle(PlainButtonStyle::shared())
                                    .padding(Edges::vertical, 8)},
                               header(L10n::payment_wizard_payment_goes_to()))
                           .listRowBackground(ColorAssets::backgroundSurface())}))
            .listScrollDisabled()
            // A list grows into the room it is given: the ceiling keeps it at its height.
            .frame(FrameSpec{.height = searchAreaHeight, .maxHeight = searchAreaHeight});

    const auto surface = [](AnyView row) { return row.listRowBackground(ColorAssets::backgroundSurface()); };
    std::vector<AnyView> sections;
    // "ab" still shows the earlier recipients, "abc" switches to the search.
    if (length > 2) {
        std::vector<AnyView> rows;
        // Each test hides the opposite row: "CH9" leaves the domestic row alone, "DE8" the
        // international one, and a name such as "Mei" keeps both. The two tests cannot be true for
        // the same query, so this section has at least one row.
        if (!model.isInternationalIbanInput())
            rows.push_back(
                surface(AnyView(SearchItem::newRecipient("Icons/TransactionType/OutDomestic/Outlined-30",
                                                         L10n::payment_recipient_new_domestic(), query,
                                                         PaymentType::domestic))
                            .accessibilityIdentifier("recipient_search_new_domestic")));
        if (!model.isDomesticIbanInput())
            rows.push_back(
                surface(AnyView(SearchItem::newRecipient("Icons/TransactionType/OutInternational/Outlined-30",
                                                         L10n::payment_recipient_new_international(), query,
                                                         PaymentType::international))
                            .accessibilityIdentifier("recipient_search_new_international")));
        sections.push_back(surface(Section(std::move(rows))).accessibilityIdentifier("recipient_search_new"));
        // The hits are absent until a first filter run has stored a result. An empty result is
        // treated the same way, so that no header stands over nothing.
        if (const auto& hits = model.searchedRecipients.get(); hits && !hits->empty()) {
            std::vector<AnyView> rows;
            // Hits are listed even without an account number, because the filter also matches
            // names. The recent list below is stricter.
            for (const auto& hit : *hits)
                rows.push_back(surface(AnyView(SearchItem::fromRecipient(hit))
                                           .id(hitKey(hit))
                                           .accessibilityIdentifier("recipient_search_row")));
            sections.push_back(surface(Section(std::move(rows), header(L10n::payment_recipient_often_used())))
                                   .accessibilityIdentifier("recipient_search_hits"));
        }
    } else if (const auto& recipients = model.recipients.get(); recipients && !recipients->empty()) {
        std::vector<AnyView> rows;
        // Earlier recipients without an account number are left out, since their second line would
        // be empty.
        for (const auto& recipient : *recipients)
            if (recipient.accountNumber)
                rows.push_back(surface(AnyView(SearchItem::fromRecipient(recipient))
                                           .id(recipientKey(recipient))
                                           .accessibilityIdentifier("recipient_search_row")));
        sections.push_back(surface(Section(std::move(rows), header(L10n::payment_recipient_often_used())))
                               .accessibilityIdentifier("recipient_search_recent"));
    }
    // Serves both the first appearance and the pull to refresh. The model sends nothing while it
    // holds a non-empty list, so coming back to this screen does not load again.
    const auto load = [viewModel] {
        viewModel->loadRecipientsIfNeeded(SearchRecipients::recentRecipientsRequest());
    };
    // The animation is tied to the character count, so it follows typing. Hits that arrive later
    // for the same count do not trigger it.
    auto results = refreshableOnSupportedOS(themedListStyle(List(std::move(sections))), load)
                       .animation(Animation::defaultAnimation(), length);

    auto stack =
        VStack({.alignment = HAlign::center},
               {errorBanner.background(ColorAssets::backgroundDefault(), Edges::all), searchArea, results});
    auto screen = stack.onAppear(load)
                      .navigationTitle(L10n::payment_module_new_payment())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = dynamicToolbar(screen);
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    screen = networkFallback(screen,
                             Binding<std::optional<Error>>([provider] { return provider->error.get(); },
                                                           [provider](std::optional<Error> error) {
                                                               // Writes straight to the provider. The model listens
                                                               // to the same property, so clearing the error here
                                                               // also takes the banner's flag back to false.
                                                               provider->error = std::move(error);
                                                           }),
                             false, true, true, nullptr, nullptr);
    return screen.accessibilityIdentifier("recipient_search");
}

} // namespace hvk
