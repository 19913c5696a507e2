#include "VestrelDocuments/Delivery/DocumentDeliverySelectionView.h"

#include "DeliveryBindings.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "json/CodingKeys.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

using SelectionModel = DocumentDeliverySelectionViewModel;
using delivery_bindings::publishedBinding;

/// "EDOC", "POST" or "POST_EDOC": names an offered choice for tests and the page.
std::string deliveryOptionKey(const std::vector<DocumentDeliveryOption>& options) {
    std::string key;
    for (const auto option : options) {
        if (!key.empty())
            key += "_";
        key += json::rawValue(option);
    }
    return key;
}

AnyView deliveryBanner(StatusBannerKind kind, std::optional<std::string> title, Binding<bool> isPresented,
                       std::string identifier) {
    return AnyView(StatusBanner{
                       .kind = std::move(kind),
                       .title = std::move(title),
                       .description = std::nullopt,
                       .bullets = {},
                       .useSystemPadding = true,
                       .horizontalPadding = 20,
                       .verticalPadding = 5,
                       .changeContentFont = true,
                       .keepContentOnDismiss = false,
                       .isPresented = std::move(isPresented),
                       .onDismiss = nullptr,
                       .content = nullptr,
                   })
        .accessibilityIdentifier(std::move(identifier));
}

/// The delivery text of a row: both, post or electronic, by what the options contain.
std::optional<std::string> deliveryRowText(const std::vector<DocumentDeliveryOption>& options) {
    const auto has = [&](DocumentDeliveryOption option) {
        return std::ranges::find(options, option) != options.end();
    };
    if (has(DocumentDeliveryOption::post) && has(DocumentDeliveryOption::eDoc))
        return L10n::documents_settings_both_delivery();
    if (has(DocumentDeliveryOption::post))
        return L10n::documents_settings_post_delivery();
    if (has(DocumentDeliveryOption::eDoc))
        return L10n::documents_settings_digital_delivery();
    return std::nullopt;
}

} // namespace

AnyView DocumentDeliverySelectionView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    const std::weak_ptr<SelectionModel> weak = viewModel;

    auto banners = Section({
        deliveryBanner(status_banner::Information{.dismissible = true, .autoDismiss = false},
                       model.pendingBankCheckText(),
                       publishedBinding(viewModel, &SelectionModel::showPendingBankCheckBanner),
                       "document_delivery_pending_banner"),
        deliveryBanner(status_banner::Warning{.autoDismiss = false}, L10n::documents_settings_save_error_message_text(),
                       publishedBinding(viewModel, &SelectionModel::showUpdateErrorBanner),
                       "document_delivery_error_banner"),
        deliveryBanner(status_banner::Success{.autoDismiss = true}, L10n::documents_settings_save_success_text(),
                       publishedBinding(viewModel, &SelectionModel::showUpdateSuccessfulBanner),
                       "document_delivery_success_banner"),
    });

    const bool selectionDisabled = model.selectionDisabled.value();
    std::vector<AnyView> optionRows;
    for (const auto& option : model.offeredDeliveryOptions.value()) {
        const auto key = deliveryOptionKey(option.id);
        auto text = Text(option.description).padding(Edges::vertical, 8);
        if (const auto color = model.optionTextColor(option))
            text = text.foregroundColor(*color);
        std::vector<AnyView> line{std::move(text), Spacer()};
        if (model.isSelected(option)) {
            auto checkmark = Image::system("checkmark").accessibilityIdentifier("document_delivery_checkmark");
            if (!selectionDisabled)
                checkmark = checkmark.foregroundColor(ColorAssets::standardAccent500());
            line.push_back(std::move(checkmark));
        }
        optionRows.push_back(Button(
                                 [weak, option] {
                                     if (auto self = weak.lock())
                                         self->updateDeliveryOption(option);
                                 },
                                 HStack({.alignment = VAlign::center}, std::move(line)))
                                 .disabled(model.isLocked(option))
                                 .listRowBackground(ColorAssets::backgroundSurface())
                                 .accessibilityIdentifier("document_delivery_option_" + key)
                                 .id(key));
    }
    auto choices = Section(std::move(optionRows)).disabled(selectionDisabled);

    auto list = themedListStyle(
        List({std::move(banners), std::move(choices)}).accessibilityIdentifier(std::string(identifier)));
    auto screen = backport(list.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    screen = dynamicToolbar(screen.navigationTitle(model.documentDeliveryAccountSettings.groupName)
                                .navigationBarTitleDisplayMode(TitleDisplayMode::inline_));
    // Read here so that a failure builds the screen (and its fallback) again.
    (void)model.updateAccountDeliverySettingsError.value();
    screen = networkFallback(screen, publishedBinding(viewModel, &SelectionModel::updateAccountDeliverySettingsError),
                             false, true, true, nullptr, nullptr);
    screen = loadingOverlay(screen, {model.updateIsLoading.value()}, 0);
    return screen;
}

AnyView DocumentDeliveryAccountSettingsItemView::body(ViewContext&) const {
    const auto& account = documentDeliveryAccountSettings;
    std::vector<AnyView> line;
    if (account.icon)
        line.push_back(assetImage(*account.icon).foregroundColor(ColorAssets::graphicsIconStandard()));
    const auto spokenNumber = account.iban
                                  ? L10n::generic_iban_voice(insertingSeparator(*account.iban, 1, " "))
                                  : L10n::accounts_financial_overview_account_number_voice(account.accountNumber);
    line.push_back(VStack({.alignment = HAlign::leading, .spacing = 3},
                          {Text(account.categoryGroupName)
                               .font(Typography::bodyMediumM())
                               .foregroundColor(ColorAssets::typographyText()),
                           Text(account.iban.value_or(account.accountNumber))
                               .foregroundColor(ColorAssets::typographyTextSecondary())
                               .lineLimit(1)
                               .accessibilityLabel(spokenNumber)}));
    line.push_back(Spacer());
    if (const auto& selected = account.selectedDeliveryOptions) {
        std::vector<AnyView> delivery;
        if (account.hasPendingChange())
            delivery.push_back(Image::system("clock").accessibilityIdentifier("document_delivery_pending_clock"));
        delivery.push_back(Text(deliveryRowText(*selected)));
        line.push_back(HStack({.alignment = VAlign::center}, std::move(delivery))
                           .foregroundColor(ColorAssets::typographyTextSecondary()));
    }
    auto label = HStack({.alignment = VAlign::center}, std::move(line)).padding(Edges::vertical, 4);
    return NavigationLink(std::move(label),
                          [account, available = availableDeliveryOptions, fees = feesOnCertainChannels,
                           services = services] {
                              return AnyView(LazyView([account, available, fees, services] {
                                  return DocumentDeliverySelectionView{[account, available, fees, services] {
                                      return std::make_shared<DocumentDeliverySelectionViewModel>(
                                          account, available, fees, services);
                                  }};
                              }));
                          })
        .accessibilityIdentifier("document_delivery_account_" + account.accountNumber);
}

} // namespace hvk
