#pragma once
// Where the card settings screens send their calls and take their time from: the cards client
// (none: the module's client, resolved at each load), the queue of their loaders (the main queue)
// and the clock and calendar of the region dates. Tests pass a fake client and virtual time.
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/APIError.h"
#include "dispatch/MainQueue.h"
#include "dispatch/Scheduler.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "reactive/Published.h"
#include "reactive/Sources.h"
#include "ui/Binding.h"

#include <functional>
#include <memory>
#include <utility>

namespace hvk {

struct VeslApiCardsProtocol;

struct CardSettingsLoaders {
    std::shared_ptr<const VeslApiCardsProtocol> api;
    SchedulerPtr scheduler = MainQueue::scheduler();
    std::function<Date()> now = &Date::now;
    Calendar calendar = Calendar::current();

    /// The client of one load; none when the module has none registered.
    std::shared_ptr<const VeslApiCardsProtocol> client() const;

    /// No delay, no debounce, the default request timeout, no retries, this scheduler.
    template <class Configuration> Configuration configuration() const {
        Configuration configuration;
        configuration.delay = Scheduler::Duration(0);
        configuration.debounce = Scheduler::Duration(0);
        configuration.timeout = defaultTimeout();
        configuration.retries = 0;
        configuration.scheduler = scheduler;
        return configuration;
    }

    /// A provider whose processor makes `call` on the client of each load; without a client the
    /// load fails as timed out.
    template <class Input, class Output, class Call>
    std::shared_ptr<Provider<Input, Output>> provider(Call call) const {
        using P = Provider<Input, Output>;
        auto loaders = *this;
        return std::make_shared<P>(configuration<typename P::Configuration>(),
                                   [loaders, call](const Input& input) -> AnyPublisher<Output, Error> {
                                       const auto api = loaders.client();
                                       if (!api)
                                           return Fail<Output>(Error(APIError::timeout()));
                                       return call(*api, input);
                                   });
    }
};

/// A two-way binding of a published member; the owner is kept while the binding lives.
template <class O, class T>
Binding<T> bindPublished(const std::shared_ptr<O>& owner, Published<T> O::*member) {
    return Binding<T>([owner, member] { return ((*owner).*member).get(); },
                      [owner, member](T value) { (*owner).*member = std::move(value); });
}

} // namespace hvk
