/*
 * Answers payment URLs with screens or data, and supplies the payments part of the search.
 * response() checks the host, maps the last path component to a Path and builds the matching
 * answer; wizard routes go through a helper of their own. Most screens are made by closures that
 * run later, so these closures own copies of what they need. Route data comes as std::any and is
 * checked by exact type, with a missing or wrong type handled path by path. The deletion providers
 * and search lists are created once and shared.
 */
#include "VestrelPayments/PaymentsModule.h"

#include "DefaultDebitAccount/DefaultDebitAccountMenuEntry.h"
#include "Module/PaymentsSearchEntries.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "VestrelCore/UI/EmptyStateView.h"
#include "VestrelCore/UI/InfoView.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "VestrelPayments/DefaultDebitAccount/DefaultDebitAccountViews.h"
#include "VestrelPayments/Hub/PaymentsOverview.h"
#include "VestrelPayments/Lists/CancelPaymentsView.h"
#include "VestrelPayments/Lists/CancelPaymentsViewModel.h"
#include "VestrelPayments/Lists/PaymentsToAuthoriseView.h"
#include "VestrelPayments/Lists/PaymentsToAuthoriseViewModel.h"
#include "VestrelPayments/Lists/SinglePaymentsView.h"
#include "VestrelPayments/Models/Reference/PaymentsCurrenciesResponse.h"
#include "VestrelPayments/Recipients/RecipientFormView.h"
#include "VestrelPayments/Recipients/RecipientRoutes.h"
#include "VestrelPayments/Recipients/SearchRecipientView.h"
#include "VestrelPayments/Scanner/PaymentScannerView.h"
#include "VestrelPayments/StandingOrders/StandingOrdersPaymentsView.h"
#include "VestrelPayments/Summary/PaymentSummaryData.h"
#include "VestrelPayments/Summary/PaymentSummaryView.h"
#include "VestrelPayments/Summary/PaymentSummaryViewModel.h"
#include "VestrelPayments/Wizard/AccountTransferEntryRoute.h"
#include "VestrelPayments/Wizard/ExistingOrderRoute.h"
#include "VestrelPayments/Wizard/PaymentWizard.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

namespace {

using Path = PaymentsModule::Path;
using PaymentIds = std::pair<std::string, std::string>;

// Sole link between URL names and paths, read in both directions. The size must equal the number
// of rows: with a larger one, the spare elements would have an empty name, which a URL without a
// path component would match, and it would no longer reach the overview.
constexpr std::array<std::pair<std::string_view, Path>, 22> pathNames{{
    {"detail", Path::detail},
    {"paymentDetails", Path::paymentDetails},
    {"payment", Path::payment},
    {"recipient", Path::recipient},
    {"domestic", Path::domestic},
    {"scan", Path::scan},
    {"pending", Path::pending},
    {"cancelled", Path::cancelled},
    {"standingOrders", Path::standingOrders},
    {"paymentSuccess", Path::paymentSuccess},
    {"orange", Path::orange},
    {"transfer", Path::transfer},
    {"zarnTransfer", Path::zarnTransfer},
    {"approve", Path::approve},
    {"sign", Path::sign},
    {"international", Path::international},
    {"currencyDecimals", Path::currencyDecimals},
    {"qrFile", Path::qrFile},
    {"informationView", Path::informationView},
    {"default-debit-account", Path::defaultDebitAccount},
    {"cancelPaymentOrder", Path::cancelPaymentOrder},
    {"paymentCancellationConfirmation", Path::paymentCancellationConfirmation},
}};

// The member function pointer lets payments and standing orders share this code; it fits any const
// method of the interface that takes two strings and returns the same publisher type.
std::shared_ptr<PaymentsModule::DeletionProvider>
makeDeletionProvider(AnyPublisher<Void, Error> (VeslApiPaymentsProtocol::*call)(std::string, std::string)
                         const) {
    return std::make_shared<PaymentsModule::DeletionProvider>(
        PaymentsModule::DeletionProvider::Configuration{}, [call](const PaymentIds& ids) {
            // The client is resolved at each deletion and not when the provider is built, so a
            // long-lived provider holds no client of its own. The outer parentheses are needed
            // because a call binds tighter than `.*`.
            return (*PaymentsModule::apiClient().*call)(ids.first, ids.second);
        });
}

/// A wizard over the view model `make` builds from the module's deletion loaders, made when the
/// wizard is first shown. The presentation that shows it, or the stack that pushes it (the file
/// scanner's), brings the navigation stack its further screens are pushed on.
AnyView
wizardScreen(std::function<std::shared_ptr<PaymentWizardViewModel>(std::shared_ptr<StandingOrdersViewModel>,
                                                                   PaymentWizardViewModel::Services)>
                 make) {
    // The work sits in the inner closure, so no view model exists until the wizard asks for one.
    return AnyView(PaymentWizard{[make = std::move(make)] {
        // Each wizard gets its own standing orders model, but all of these models use the one
        // shared deletion provider.
        auto standingOrders =
            std::make_shared<StandingOrdersViewModel>(PaymentsModule::deleteStandingOrderProvider());
        PaymentWizardViewModel::Services services;
        services.deletePayment = PaymentsModule::deletePaymentProvider();
        return make(std::move(standingOrders), std::move(services));
    }});
}

AnyView newPaymentWizard(std::shared_ptr<RecipientFormViewModel> recipient) {
    // The pointer is shared, not the form copied: the wizard works on the same form object that
    // the route supplied or created.
    return wizardScreen([recipient = std::move(recipient)](auto standingOrders, auto services) {
        return std::make_shared<PaymentWizardViewModel>(recipient, std::move(standingOrders),
                                                        std::move(services));
    });
}

/// "detail" and "transfer": the existing payment when both ids are given, else a new payment.
AnyView detailWizard(const URL& url, const std::any& data) {
    // The order is read from the route now and kept in the closure, so the wizard's factory needs
    // neither the URL nor the data later.
    return wizardScreen([order = existingOrderFromRoute(url, data)](auto standingOrders, auto services) {
        if (!order)
            return std::make_shared<PaymentWizardViewModel>(std::make_shared<RecipientFormViewModel>(),
                                                            std::move(standingOrders), std::move(services));
        return std::make_shared<PaymentWizardViewModel>(*order, std::move(standingOrders),
                                                        std::move(services));
    });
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

/// The currencies of international payments as (ISO code, decimal places); a failure gives none.
AnyPublisher<std::vector<std::pair<std::string, int>>, Never> currencyDecimals() {
    using Decimals = std::vector<std::pair<std::string, int>>;
    // The pairs keep the order of the answer, and a currency listed twice appears twice. Since an
    // error is replaced by an empty list, a receiver cannot tell a failed request from an answer
    // without currencies.
    return PaymentsModule::apiClient()
        ->getCurrencies(PaymentType::international)
        .map([](const PaymentsCurrenciesResponse& answer) {
            Decimals decimals;
            for (const auto& currency : answer.currencies)
                decimals.emplace_back(currency.isoCode, static_cast<int>(currency.decimalPlaces));
            return decimals;
        })
        .replaceError(Decimals{});
}

/// The list screens read `parentSize`; their routes set it to 0.
AnyView listScreen(AnyView screen) {
    return screen.environment<PaymentsModule::ParentEnvironmentKey>(0.0);
}

// Domestic is the fallback for every other path. The one caller passes only the domestic, orange
// and international paths, so there it really means domestic.
PaymentType newPaymentKind(Path path) {
    if (path == Path::international)
        return PaymentType::international;
    if (path == Path::orange)
        return PaymentType::orangePaymentSlip;
    return PaymentType::domestic;
}

// Handles the wizard paths that response() forwards. A new wizard path needs a case in both
// switches: if it is missing here, the default gives no response.
std::optional<ModularResponse> wizardResponse(Path path, const URL& url, const std::any& data) {
    switch (path) {
    case Path::detail:
    case Path::transfer:
        // URL and data are captured by value, because the view is built after this call has
        // returned and its reference parameters may be gone.
        return ModularResponse::makeView([url, data] { return detailWizard(url, data); });
    case Path::domestic:
    case Path::orange:
    case Path::international: {
        // Two things can leave this null: data of another type, and data of the right type that
        // holds a null pointer. Testing the pointer after the cast covers both.
        std::shared_ptr<RecipientFormViewModel> recipient;
        if (const auto* given = std::any_cast<std::shared_ptr<RecipientFormViewModel>>(&data))
            recipient = *given;
        // A form without a kind would make the wizard an account transfer: the empty form has
        // the route's kind.
        if (!recipient)
            recipient = std::make_shared<RecipientFormViewModel>(newPaymentKind(path));
        // The form is created outside the closure, so building the view again uses the same form
        // and keeps what was entered.
        return ModularResponse::makeView([recipient] { return newPaymentWizard(recipient); });
    }
    case Path::zarnTransfer:
        // The route is parsed once, here. Both closures keep their own copy of the result, from
        // which the wizard takes its entry and the form its IBAN.
        return ModularResponse::makeView([transfer = accountTransferFromRoute(url)] {
            return wizardScreen([transfer](auto standingOrders, auto services) {
                return std::make_shared<PaymentWizardViewModel>(
                    transfer.entry,
                    std::make_shared<RecipientFormViewModel>(transfer.iban, PaymentType::accountTransfer),
                    std::move(standingOrders), std::move(services));
            });
        });
    case Path::qrFile:
        // The payslip is optional and stays empty when the data holds none. The wizard then starts
        // with an empty form and a banner instead of the route being refused.
        return ModularResponse::makeView([payslip = scannedPayslipOfRouteData(data)] {
            // The file scanner hands over what it read: a bill, or a plain QR code that is none.
            auto wizard = wizardScreen([payslip](auto standingOrders, auto services) {
                auto recipient = payslip ? std::make_shared<RecipientFormViewModel>(*payslip)
                                         : std::make_shared<RecipientFormViewModel>();
                auto wizard = std::make_shared<PaymentWizardViewModel>(recipient, std::move(standingOrders),
                                                                       std::move(services));
                // Set on the new model before it is returned, so the wizard has the banner from
                // the start.
                if (!payslip)
                    wizard->showInvalidQRFileBanner.set(true);
                return wizard;
            });
            // The login requirement is the outermost layer, around the wizard with its back button
            // already hidden.
            return loginRequired(wizard.navigationBarBackButtonHidden(true));
        });
    default:
        return std::nullopt;
    }
}

} // namespace

// Compares whole names with case: "pending" is found, while "Pending" and an empty component give
// nullopt.
std::optional<PaymentsModule::Path> PaymentsModule::pathFromRawValue(std::string_view component) {
    for (const auto& [name, path] : pathNames)
        if (name == component)
            return path;
    return std::nullopt;
}

// The view refers to a string literal in the table, so it stays valid for the whole run. A path
// without a row gives an empty view.
std::string_view PaymentsModule::rawValue(Path path) {
    for (const auto& [name, known] : pathNames)
        if (known == path)
            return name;
    return {};
}

// Only the text after the last slash counts: "/pending" and "/a/pending" both give `pending`. With
// "/pending/" that text is empty, so no path is found and response() shows the overview.
std::optional<PaymentsModule::Path> PaymentsModule::pathOf(const URL& url) {
    const auto path = url.path();
    const auto slash = path.find_last_of('/');
    return pathFromRawValue(slash == std::string::npos ? std::string_view(path)
                                                       : std::string_view(path).substr(slash + 1));
}

// One provider for the whole process: the wizard and the lists of pending and cancelled payments
// delete through the same object. It is created at the first call.
const std::shared_ptr<PaymentsModule::DeletionProvider>& PaymentsModule::deletePaymentProvider() {
    static const auto provider = makeDeletionProvider(&VeslApiPaymentsProtocol::deletePayment);
    return provider;
}

// Shared in the same way by the wizard's standing orders model and the standing orders list.
const std::shared_ptr<PaymentsModule::DeletionProvider>& PaymentsModule::deleteStandingOrderProvider() {
    static const auto provider = makeDeletionProvider(&VeslApiPaymentsProtocol::deleteStandingOrder);
    return provider;
}

SearchPublisher PaymentsModule::search(std::string_view text,
                                       const std::optional<SearchModel::Result::Context>& context) {
    // To-do items come from their own publisher. This test has to stay first, or the to-do context
    // would be answered with the static entries, filtered by the text.
    if (context && context->kind == SearchModel::Result::Context::Kind::todoItem)
        return payments_module::todoSearch();
    // The settings row is the menu's only: typed text would open it as a page of its own.
    if (!context)
        return filterResults(text, context, searchResults());
    // Built once, at the first search with a context other than the to-do one. The settings rows
    // come last, after the payments entries.
    static const std::vector<SearchModel::Result> withSettings = [] {
        // `auto` makes a copy on purpose: with a reference, the settings rows could not be added
        // without changing the list that searches without a context use.
        auto all = searchResults();
        const auto& settings = payments_module::defaultDebitAccountMenuResults();
        all.insert(all.end(), settings.begin(), settings.end());
        return all;
    }();
    return filterResults(text, context, withSettings);
}

// The entries are made at the first call and then kept, so their texts stay as they were at that
// moment.
const std::vector<SearchModel::Result>& PaymentsModule::searchResults() {
    static const std::vector<SearchModel::Result> entries = payments_module::makeSearchResults();
    return entries;
}

// Looks the client up in the container on every call. registerDependencies() sets up the binding
// and so has to run before the first use.
std::shared_ptr<VeslApiPaymentsProtocol> PaymentsModule::apiClient() {
    return Container::shared().resolve<VeslApiPaymentsProtocol>();
}

// Decides by the host alone: an unknown path on the right host is still handled, and a URL without
// a host is not. The data plays no part.
bool PaymentsModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    return urlHost && *urlHost == host;
}

// Gives nullopt for a foreign host and for some routes whose required data is missing or of
// another type. An unknown path is no failure and leads to the overview.
std::optional<ModularResponse> PaymentsModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    const auto path = pathOf(url);
    if (!path)
        return ModularResponse::makeView([] { return AnyView(PaymentsOverview::standard()); });
    // There is no `default`, so the compiler can warn about a Path without a case. The return
    // after the switch is left for values outside the enumerators.
    switch (*path) {
    case Path::detail:
    case Path::transfer:
    case Path::domestic:
    case Path::orange:
    case Path::international:
    case Path::zarnTransfer:
    case Path::qrFile:
        return wizardResponse(*path, url, data);
    case Path::paymentSuccess: {
        // The pointer form of any_cast returns null for another type instead of throwing. Without
        // a summary this route still answers, with an empty view, whereas the payment details
        // route below gives no response.
        const auto* summary = std::any_cast<PaymentSummaryData>(&data);
        if (!summary)
            return ModularResponse::makeView([] { return AnyView(EmptyView()); });
        // Captures a copy of the summary, since the pointer leads into `data`, which belongs to
        // the caller and may not outlive this call.
        return ModularResponse::makeView([summary = *summary] {
            return AnyView(
                PaymentSummaryView{[summary] { return std::make_shared<PaymentSummaryViewModel>(summary); }});
        });
    }
    case Path::paymentDetails: {
        // Needs exactly a pair of two std::string; a pair of string literals has another type and
        // gives no response.
        const auto* ids = std::any_cast<PaymentIds>(&data);
        if (!ids)
            return std::nullopt;
        // Answers with data and not with a view: the client is called while the route is being
        // resolved, and its publisher is handed on.
        return ModularResponse::makeData(apiClient()->getPayment(ids->first, ids->second));
    }
    case Path::currencyDecimals:
        return ModularResponse::makeData(currencyDecimals());
    case Path::payment:
        return ModularResponse::makeView([] { return AnyView(SearchRecipientView{}); });
    case Path::recipient:
        // Only wraps URL and data here; the form's model is made by the screen itself when it is
        // first shown.
        return ModularResponse::makeView([url, data] { return AnyView(RecipientFormScreen{url, data}); });
    case Path::sign:
        // Shows a fixed notice with texts about e-banking. Nothing is signed on this route, and
        // its data is ignored.
        return ModularResponse::makeView([] {
            return FeatureNotAvailableView{.image = "Illustrations/Auth/Ebanking/120x120",
                                           .title = L10n::payment_module_todos_sign_payments_e_banking(),
                                           .text = L10n::payment_module_todos_sign_payments_login_e_banking(),
                                           .info = L10n::payment_module_todos_payments_not_implemented(),
                                           .padding = 20}
                .body();
        });
    case Path::informationView:
        return ModularResponse::makeView([] {
            return AnyView(InfoView{.title = L10n::generic_information(),
                                    .attributedText = L10n::payment_wizard_instant_payment_info_text()});
        });
    case Path::defaultDebitAccount:
        return ModularResponse::makeView([] { return DefaultDebitAccountMenuItem{}; });
    case Path::scan:
        return ModularResponse::makeView([] { return AnyView(PaymentScannerView{}); });
    case Path::approve:
        return ModularResponse::makeView([] {
            return listScreen(
                PaymentsToAuthoriseView{[] { return std::make_shared<PaymentsToAuthoriseViewModel>(); }});
        });
    case Path::pending:
    case Path::cancelled:
        // Both paths use the same screen and differ only in the state, which is worked out now so
        // that the closure does not refer to the local `path`. Only two labels lead here, so
        // whatever is not pending is cancelled.
        return ModularResponse::makeView(
            [state = *path == Path::pending ? PaymentStateType::pending : PaymentStateType::cancelled] {
                return listScreen(SinglePaymentsView{state, deletePaymentProvider()});
            });
    case Path::standingOrders:
        return ModularResponse::makeView(
            [] { return listScreen(StandingOrdersPaymentsView{deleteStandingOrderProvider()}); });
    case Path::cancelPaymentOrder: {
        // The model is made before the response, unlike those of the other lists, because a null
        // model must turn the route down. The closure then shares it, so building the view again
        // keeps the same model.
        auto model = cancelPaymentsViewModelFromRoute(data);
        if (!model)
            return std::nullopt;
        return ModularResponse::makeView([model] { return AnyView(CancelPaymentsView{model}); });
    }
    case Path::paymentCancellationConfirmation: {
        // The confirmation shows the response it is given and loads nothing here, so without that
        // response there is no screen to offer.
        const auto* answer = std::any_cast<CancellablePaymentsResponse>(&data);
        if (!answer)
            return std::nullopt;
        return ModularResponse::makeView(
            [answer = *answer] { return AnyView(CancelPaymentsConfirmationView{answer}); });
    }
    }
    return std::nullopt;
}

// Registers the real client and the offline mock under the one interface that the rest of the
// module asks for through apiClient().
void PaymentsModule::registerDependencies() {
    registerApiClient<VeslApiPaymentsProtocol, VeslApiPayments, VeslOfflineMocksPayments>();
}

} // namespace hvk
