#include "VestrelPayments/PaymentsModule.h"

#include "DefaultDebitAccount/DefaultDebitAccountMenuEntry.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/InfoView.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "VestrelPayments/DefaultDebitAccount/DefaultDebitAccountViews.h"
#include "VestrelPayments/Lists/CancelPaymentsView.h"
#include "VestrelPayments/Lists/CancelPaymentsViewModel.h"
#include "VestrelPayments/Lists/PaymentsToAuthoriseView.h"
#include "VestrelPayments/Lists/PaymentsToAuthoriseViewModel.h"
#include "VestrelPayments/Lists/SinglePaymentsView.h"
#include "VestrelPayments/Recipients/RecipientFormView.h"
#include "VestrelPayments/Recipients/RecipientRoutes.h"
#include "VestrelPayments/Recipients/SearchRecipientView.h"
#include "VestrelPayments/Summary/PaymentSummaryData.h"
#include "VestrelPayments/Summary/PaymentSummaryView.h"
#include "VestrelPayments/Summary/PaymentSummaryViewModel.h"
#include "VestrelPayments/Wizard/AccountTransferEntryRoute.h"
#include "VestrelPayments/Wizard/ExistingOrderRoute.h"
#include "VestrelPayments/Wizard/PaymentWizard.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <string>
#include <utility>

namespace hvk {

namespace {

/// The route within the host; the later routes of the payments feature join these.
std::string paymentsRouteName(const URL& url) {
    return url.path();
}

using PaymentIds = std::pair<std::string, std::string>;

/// The payment kind a new-payment route enters; none for the other routes.
std::optional<PaymentType> newPaymentKind(const std::string& route) {
    if (route == "/transfer")
        return PaymentType::accountTransfer;
    if (route == "/domestic")
        return PaymentType::domestic;
    if (route == "/international")
        return PaymentType::international;
    if (route == "/orange")
        return PaymentType::orangePaymentSlip;
    return std::nullopt;
}

/// A wizard for a new payment. The recipient part is the route's data when it is one; else an
/// empty one of the route's kind, so that the domestic route never opens an account transfer.
AnyView newPaymentWizard(PaymentType kind, const std::any& data) {
    std::shared_ptr<RecipientFormViewModel> recipient;
    if (kind != PaymentType::accountTransfer)
        if (const auto* given = std::any_cast<std::shared_ptr<RecipientFormViewModel>>(&data))
            recipient = *given;
    if (!recipient)
        recipient = std::make_shared<RecipientFormViewModel>(kind);
    return NavigationStack(AnyView(PaymentWizard{[recipient] {
        return std::make_shared<PaymentWizardViewModel>(recipient, std::make_shared<StandingOrdersViewModel>());
    }}));
}

/// The recipient form of a route: its model is made once, when the screen is first shown, so
/// that building the screen again (on every change below it) keeps what the user entered.
struct RecipientFormScreen {
    URL url;
    std::any data;

    AnyView body(ViewContext& cx) const {
        const auto model = cx.stateObject([this] { return recipientFormViewModelForRoute(url, data); });
        return AnyView(RecipientFormView{model});
    }
};

using Result = SearchModel::Result;
using Context = Result::Context;

/// The entries that lead into the wizard: the account transfer and the new payment.
std::vector<Result> makeSearchEntries() {
    const auto entry = [](std::string title, std::string icon, std::optional<std::string> selectedIcon,
                          std::optional<std::string> shortcutIcon, const char* route, std::string keywords,
                          std::vector<Context> contexts) {
        return Result::make({.title = title,
                             .summary = title,
                             .icon = icon,
                             .selectedIcon = selectedIcon.value_or(icon),
                             .shortcutIcon = shortcutIcon.value_or(icon),
                             .confidence = 1.0F,
                             .provider = L10n::generic_payment(),
                             .url = urlFromStaticString(route),
                             .type = Result::ResultType::action,
                             .keywords = std::move(keywords),
                             .dismissible = false,
                             .contexts = std::move(contexts)});
    };
    const auto drillDown = Context::globalMenu(Result::GlobalMenuContext::drillDown);
    return {entry(L10n::payment_module_account_transfer(), "Icons/TransactionType/Transfer/Outlined-30", std::nullopt,
                  std::nullopt, "//payments/transfer", L10n::payment_module_account_transfer_keywords(),
                  {Context::tab(), Context::shortcut(), drillDown}),
            entry(L10n::payment_module_new_payment(), "Icons/MainNavigation/TransactionTypeOut/Outlined-24",
                  "Icons/MainNavigation/TransactionTypeOut/Inverted-24", "Icons/TransactionType/Out/Outlined-30",
                  "//payments/payment", L10n::payment_module_new_payment_keywords(),
                  {Context::tab(), Context::shortcut(), drillDown})};
}

const std::vector<Result>& searchEntries() {
    static const std::vector<Result> entries = makeSearchEntries();
    return entries;
}

} // namespace

SearchPublisher PaymentsModule::search(std::string_view text, const std::optional<SearchModel::Result::Context>& context) {
    // The settings row is the menu's only: typed text would open it as a page of its own.
    if (!context)
        return filterResults(text, context, searchEntries());
    static const std::vector<Result> withSettings = [] {
        auto all = searchEntries();
        const auto& settings = payments_module::defaultDebitAccountMenuResults();
        all.insert(all.end(), settings.begin(), settings.end());
        return all;
    }();
    return filterResults(text, context, withSettings);
}

std::shared_ptr<VeslApiPaymentsProtocol> PaymentsModule::apiClient() {
    return Container::shared().resolve<VeslApiPaymentsProtocol>();
}

bool PaymentsModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    return urlHost && *urlHost == host;
}

std::optional<ModularResponse> PaymentsModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    const auto route = paymentsRouteName(url);
    if (route == "/detail")
        return ModularResponse::makeView([order = existingOrderFromRoute(url, data)] {
            return NavigationStack(AnyView(PaymentWizard{[order] {
                if (!order)
                    return std::make_shared<PaymentWizardViewModel>(
                        std::make_shared<RecipientFormViewModel>(),
                        std::make_shared<StandingOrdersViewModel>());
                return std::make_shared<PaymentWizardViewModel>(*order,
                                                                std::make_shared<StandingOrdersViewModel>());
            }}));
        });
    if (route == "/paymentSuccess") {
        const auto* summary = std::any_cast<PaymentSummaryData>(&data);
        if (!summary)
            return std::nullopt;
        return ModularResponse::makeView([summary = *summary] {
            return AnyView(
                PaymentSummaryView{[summary] { return std::make_shared<PaymentSummaryViewModel>(summary); }});
        });
    }
    if (route == "/paymentDetails") {
        const auto* ids = std::any_cast<PaymentIds>(&data);
        if (!ids)
            return std::nullopt;
        return ModularResponse::makeData(apiClient()->getPayment(ids->first, ids->second));
    }
    if (const auto kind = newPaymentKind(route))
        return ModularResponse::makeView([kind = *kind, data] { return newPaymentWizard(kind, data); });
    if (route == "/qrFile")
        return ModularResponse::makeView([data] {
            const auto* payslip = std::any_cast<ScannedPayslip>(&data);
            return NavigationStack(
                AnyView(PaymentWizard{[payslip = payslip ? std::optional(*payslip) : std::nullopt] {
                    auto recipient = payslip ? std::make_shared<RecipientFormViewModel>(*payslip)
                                             : std::make_shared<RecipientFormViewModel>();
                    auto wizard = std::make_shared<PaymentWizardViewModel>(
                        recipient, std::make_shared<StandingOrdersViewModel>());
                    if (!payslip)
                        wizard->showInvalidQRFileBanner.set(true);
                    return wizard;
                }}));
        });
    if (route == "/zarnTransfer")
        return ModularResponse::makeView([transfer = accountTransferFromRoute(url)] {
            return NavigationStack(AnyView(PaymentWizard{[transfer] {
                return std::make_shared<PaymentWizardViewModel>(
                    transfer.entry,
                    std::make_shared<RecipientFormViewModel>(transfer.iban, PaymentType::accountTransfer),
                    std::make_shared<StandingOrdersViewModel>());
            }}));
        });
    if (route == "/payment")
        return ModularResponse::makeView([] { return NavigationStack(AnyView(SearchRecipientView{})); });
    if (route == "/recipient")
        return ModularResponse::makeView([url, data] { return AnyView(RecipientFormScreen{url, data}); });
    if (route == "/informationView")
        return ModularResponse::makeView([] {
            return NavigationStack(InfoView{.title = L10n::generic_information(),
                                            .attributedText = L10n::payment_wizard_instant_payment_info_text()});
        });
    if (route == "/approve")
        return ModularResponse::makeView([] {
            return AnyView(PaymentsToAuthoriseView{[] { return std::make_shared<PaymentsToAuthoriseViewModel>(); }});
        });
    if (route == "/pending" || route == "/cancelled")
        return ModularResponse::makeView([state = route == "/pending" ? PaymentStateType::pending
                                                                      : PaymentStateType::cancelled] {
            return AnyView(SinglePaymentsView{state, sharedPaymentDeletionProvider()});
        });
    if (route == "/cancelPaymentOrder") {
        auto model = cancelPaymentsViewModelFromRoute(data);
        if (!model)
            return std::nullopt;
        return ModularResponse::makeView([model] { return AnyView(CancelPaymentsView{model}); });
    }
    if (route == "/paymentCancellationConfirmation") {
        const auto* answer = std::any_cast<CancellablePaymentsResponse>(&data);
        if (!answer)
            return std::nullopt;
        return ModularResponse::makeView([answer = *answer] { return AnyView(CancelPaymentsConfirmationView{answer}); });
    }
    if (route == "/default-debit-account")
        return ModularResponse::makeView([] { return DefaultDebitAccountMenuItem{}; });
    return std::nullopt;
}

void PaymentsModule::registerDependencies() {
    registerApiClient<VeslApiPaymentsProtocol, VeslApiPayments, VeslOfflineMocksPayments>();
}

} // namespace hvk
