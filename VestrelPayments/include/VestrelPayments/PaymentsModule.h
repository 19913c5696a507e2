#pragma once
// The payments module of this build: it registers the payments client and answers every route of
// the host "payments" by the last component of its path. Unknown and empty paths answer the
// payments hub; routes that need data of a type ("paymentDetails", "cancelPaymentOrder",
// "paymentCancellationConfirmation") answer nothing without it. Its search offers the payments
// entries to the search, shortcuts, tab bar and menu, and the payments to-dos to the home screen.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace hvk {

struct VeslApiPaymentsProtocol;
template <class Input, class Output> class Provider;

struct PaymentsModule {
    static constexpr const char* host = "payments";

    /// The paths the module knows, matched against the last component of the route's path.
    enum class Path {
        detail,
        paymentDetails,
        payment,
        recipient,
        domestic,
        scan,
        pending,
        cancelled,
        standingOrders,
        paymentSuccess,
        orange,
        transfer,
        zarnTransfer,
        approve,
        sign,
        international,
        currencyDecimals,
        qrFile,
        informationView,
        defaultDebitAccount,
        cancelPaymentOrder,
        paymentCancellationConfirmation,
    };
    /// The path of `component` ("default-debit-account" for `defaultDebitAccount`); none for any
    /// other text, also the empty one.
    static std::optional<Path> pathFromRawValue(std::string_view component);
    static std::string_view rawValue(Path path);
    /// The path of a route: by its last path component, whatever stands before it.
    static std::optional<Path> pathOf(const URL& url);

    /// (payment id, order id) in, nothing out.
    using DeletionProvider = Provider<std::pair<std::string, std::string>, std::monostate>;
    /// The deletion loaders every screen that deletes payments or standing orders shares, so that
    /// a deletion made on one screen is seen by the others. Made once, on first use.
    static const std::shared_ptr<DeletionProvider>& deletePaymentProvider();
    static const std::shared_ptr<DeletionProvider>& deleteStandingOrderProvider();

    /// `parentSize`: read by the list screens; the list routes set it to 0.
    struct ParentEnvironmentKey {
        using Value = std::optional<double>;
        static Value defaultValue() { return std::nullopt; }
    };

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    /// With the context `todoItem` the payments to-dos; else the entries of `searchResults`
    /// filtered by the text and the context (the menu also gets the default debit account row).
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);
    /// The six payments entries, in the texts of the language of their first use.
    static const std::vector<SearchModel::Result>& searchResults();

    /// The payments client of the shared container.
    static std::shared_ptr<VeslApiPaymentsProtocol> apiClient();
};

} // namespace hvk
