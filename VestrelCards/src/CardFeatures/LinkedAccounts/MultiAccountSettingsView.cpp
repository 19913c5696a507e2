/*
 * Lists the accounts that can be linked to a card, under an explanatory header and, after a failed
 * load, a banner with a retry button. Each row gets a model of its own that shares this screen's
 * card and loaders and reports back through weak callbacks. A changed link makes the screen's
 * model load the list again, while a failure the row passes on becomes the screen's error. The
 * body only reads the model; loading is started by the retry button or a row.
 */
#include "CardFeatures/LinkedAccounts/MultiAccountSettingsView.h"

#include "CardFeatures/LinkedAccounts/MultiAccountSettingsItem.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

AnyView MultiAccountSettingsView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    std::weak_ptr<MultiAccountSettingsViewModel> weak = viewModel;
    const auto& banner = model.errorBanner.value();

    // Each section in a slot of its own: the banner of a failed load that comes above the rows leaves
    // the identity of their switches alone, so the one touched at that moment still sends.
    std::vector<std::pair<std::string, AnyView>> sections;
    if (banner) {
        // The banner is shown for as long as `errorBanner` has a value. It does not dismiss
        // itself, so the message and the retry button stay together.
        const auto presented =
            isPresent(bindPublished(viewModel, &MultiAccountSettingsViewModel::errorBanner));
        std::vector<AnyView> bannerContent{AnyView(
            StatusBanner::initWithHtmlContent(status_banner::Warning{.autoDismiss = false}, banner->title, {},
                                              banner->message, false, true, presented, 20, 5))};
        // Nothing else on the screen loads the list again after a failed load.
        bannerContent.push_back(
            AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::small(),
                                                 L10n::offline_error_retry_button_text(),
                                                 [weak] {
                                                     if (auto m = weak.lock())
                                                         m->loadMultiAccounts();
                                                 }))
                .accessibilityIdentifier("linked_accounts_retry"));
        sections.emplace_back(
            "banner", initWithHeader(plainTextCase(
                          VStack({.alignment = HAlign::leading, .spacing = 8}, std::move(bannerContent)))));
    }
    // The text sits in a header position but is running text, so the heading trait is removed for
    // screen readers. Its top padding is 16 when it opens the list and 0 when the banner stands
    // above it.
    sections.emplace_back("header",
                          initWithHeader(AnyView(MultilineContent{header})
                                             .accessibilityRemoveTraits(AccessibilityTraits::isHeader)
                                             .padding(Edges::top, banner ? 0 : 16)
                                             .foregroundColor(ColorAssets::typographyText()))
                              .listRowBackground(ColorAssets::backgroundSurface()));

    // Applies to whole rows below, so the retry control inside a row is disabled along with its
    // switch.
    const bool readOnly = model.card.actions.multiAccount == Card::Action::readOnly;
    std::vector<std::pair<std::string, AnyView>> rows;
    for (const auto& account : model.multiAccounts.value()) {
        // The factory can run after this loop has ended and after the list has been replaced, so
        // it owns copies of the card, the account and the loaders. The screen's model is held
        // weakly, so that the rows do not keep alive the model whose list they come from.
        auto make = [card = model.card, account, weak, loaders = model.loaders()] {
            return std::make_shared<MultiAccountSettingsItemViewModel>(
                card, account,
                [weak] {
                    // Reached after a successful request, and from the row's retry when the
                    // outcome of the failed one is unknown.
                    if (auto m = weak.lock())
                        m->loadMultiAccounts();
                },
                [weak](const Error& failure) {
                    // Puts the failure where the error modifier at the end of this body picks it
                    // up; the row shows it as well.
                    if (auto m = weak.lock())
                        m->error = failure;
                },
                loaders);
        };
        // The account's id is the row's identity, not its position. An account that appears higher
        // up in a new list therefore does not hand its neighbour's model, with a running request
        // or an error, to the wrong row.
        rows.emplace_back(account.id.uuidString(),
                          AnyView(MultiAccountSettingsItem{make}).disabled(readOnly));
    }
    // Added for an empty list too, so the slot is there before the first accounts arrive.
    sections.emplace_back("accounts", Section({detail::forEach(std::move(rows))}));

    auto screen = themedListStyle(List({detail::forEach(std::move(sections))}));
    screen = screen.navigationTitle(L10n::cards_settings_multi_accounts())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    // Bound to `error`, which the rows write to; `errorBanner` is separate and feeds only the
    // banner at the top of the list.
    screen =
        multiPurposeError(screen, bindPublished(viewModel, &MultiAccountSettingsViewModel::error), true,
                          {ErrorModifierAction::defaultClose{}}, true, {ErrorModifierAction::defaultBack{}},
                          false, {ErrorModifierAction::defaultBack{}});
    return screen.accessibilityIdentifier("linked_accounts");
}

} // namespace hvk
