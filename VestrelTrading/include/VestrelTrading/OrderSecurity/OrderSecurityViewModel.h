#pragma once
// `OrderSecurityViewModel`: the request for a security the search does not list. It checks that
// the entered text has the form of an ISIN while the customer types, sends it (upper-cased) to the
// back-end, and says when the confirmation may follow.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class OrderSecurityViewModel : public ObservableObject {
public:
    using OrderSecurityProvider = Provider<std::string, AddNewSecurityResponse>;

    /// Where the request goes: the trading client of the dependency container on the main queue
    /// unless given (tests give a fake and the test scheduler).
    struct Services {
        std::function<AnyPublisher<AddNewSecurityResponse, Error>(const std::string& securityIdentifier)>
            requestNewSecurity;
        SchedulerPtr scheduler;
    };

    /// `isin` is the text to start with (the search's text); it is checked at once.
    explicit OrderSecurityViewModel(std::string isin, Services services = {});
    ~OrderSecurityViewModel() override;

    const std::string isin;
    const std::shared_ptr<OrderSecurityProvider> orderSecurityProvider;
    Published<bool> invalidIsin{this, false};
    /// The entry field's text; every assignment checks it again.
    Published<std::string> isinInput;
    /// The failure of the last request, kept until the text changes.
    Published<std::optional<Error>> orderError{this, std::nullopt};
    Published<bool> isLoading{this, false};
    Published<bool> navigateToOrderSecuritySummaryView{this, false};
    CancellableSet cancellables;
    std::string previousIsinValue;

    /// Sends the current text (upper-cased); nothing while a request is on its way.
    void orderSecurity();
    /// The order button is disabled after a failure (until the text changes) and for a text that
    /// is no ISIN.
    bool orderButtonDisabled() const;

    static constexpr std::size_t isinLength = 12;

private:
    void validate();
};

} // namespace hvk
