#include "VestrelPayments/DefaultDebitAccount/DefaultDebitAccountViews.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AccountPicker.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <optional>
#include <string>
#include <utility>

namespace hvk {

namespace {

using DebitPageModel = DefaultDebitAccountViewModel;

AnyView pageOf(PaymentType paymentType) {
    return AnyView(LazyView([paymentType] {
        return DefaultDebitAccountView(
            [paymentType] { return std::make_shared<DebitPageModel>(paymentType); });
    }));
}

/// An icon at the size its asset is drawn for (the row lets it fill what it is given).
AnyView rowIcon(const char* asset, double size) {
    return assetImage(asset).resizable().aspectRatio(ContentMode::fit).frame(size, size);
}

AnyView optionRow(const char* icon, const std::string& text, PaymentType paymentType,
                  const State<bool>& isActive) {
    return AnyView(NavigationRow(rowIcon(icon, 30), Text(text), 0, pageOf(paymentType), isActive.binding()))
        .listRowBackground(ColorAssets::backgroundSurface());
}

} // namespace

AnyView DefaultDebitAccountMenuItem::body(ViewContext& cx) const {
    auto& showDefaultDebitAccountOptions = cx.state<bool>(false);
    return AnyView(NavigationRow(rowIcon("Icons/Assets/AccountGenericMultiple/Outlined-20", 20),
                                 Text(L10n::payment_default_debit_account_title()), 0,
                                 AnyView(LazyView([] { return DefaultDebitAccountOptionsView{}; })),
                                 showDefaultDebitAccountOptions.binding()))
        .accessibilityIdentifier("default_debit_account_menu_item");
}

AnyView DefaultDebitAccountOptionsView::body(ViewContext& cx) const {
    auto& showDomesticOrInternationalLink = cx.state<bool>(false);
    auto& showAccountTransferLink = cx.state<bool>(false);
    auto list = List({
        optionRow("Icons/TransactionType/eBill/Outlined-30",
                  L10n::payment_default_debit_account_domestic_international(), PaymentType::domestic,
                  showDomesticOrInternationalLink)
            .accessibilityIdentifier("default_debit_account_domestic_international"),
        optionRow("Icons/TransactionType/Transfer/Outlined-30",
                  L10n::payment_default_debit_account_account_transfer(), PaymentType::accountTransfer,
                  showAccountTransferLink)
            .accessibilityIdentifier("default_debit_account_account_transfer"),
    });
    auto screen = themedListStyle(list.navigationTitle(L10n::payment_default_debit_account_title())
                                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_));
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
}

AnyView DefaultDebitAccountView::body(ViewContext& cx) const {
    auto model = cx.stateObject(viewModel);
    const std::weak_ptr<DebitPageModel> weak = model;
    const auto& bannerError = model->bannerError.value();
    auto banner = StatusBanner{
        .kind = status_banner::Warning{.autoDismiss = false},
        .title = bannerError ? bannerError->title : std::nullopt,
        .description = std::nullopt,
        .bullets = {},
        .useSystemPadding = true,
        .horizontalPadding = 20,
        .verticalPadding = 5,
        .changeContentFont = true,
        .keepContentOnDismiss = false,
        .isPresented = Binding<bool>::constant(model->showBannerError.value()),
        .onDismiss = nullptr,
        .content = nullptr,
    };
    if (bannerError && bannerError->detail)
        banner.content = [detail = *bannerError->detail] { return AnyView(HtmlAttributedText{detail}); };
    Binding<DebitPageModel::Account> selection(
        [weak]() -> DebitPageModel::Account {
            auto self = weak.lock();
            return self ? self->selectedDebitAccount.value() : nullptr;
        },
        [weak](DebitPageModel::Account account) {
            if (auto self = weak.lock())
                self->selectedDebitAccount = std::move(account);
        });
    auto picker = AccountPicker{
        .groupedAccounts = {model->accounts()},
        .selectedAccount = selection,
        .currentlySelectedAccount = nullptr,
        .disabledAccount = nullptr,
        .isSelectingDefaultDebitAccount = true,
    };
    auto stack = VStack({.alignment = HAlign::center, .spacing = 0},
                        {
                            themedCellClip(AnyView(std::move(banner)), true),
                            AnyView(std::move(picker)),
                        })
                     .accessibilityIdentifier("default_debit_account_page");
    auto screen =
        backport(stack.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    screen = loadingOverlay(screen, {model->isLoading.value()}, 0);
    Binding<std::optional<Error>> errors(
        [weak]() -> std::optional<Error> {
            auto self = weak.lock();
            return self ? self->error.value() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto self = weak.lock())
                self->error = std::move(value);
        });
    screen = networkFallback(screen, errors, false, true, true, nullptr, nullptr);
    return themedListStyle(
        screen.navigationTitle(model->title()).navigationBarTitleDisplayMode(TitleDisplayMode::inline_));
}

} // namespace hvk
