#pragma once
// Where the e-bill settings, deregistration, registration and account screens send their calls:
// the e-bill and profile clients (none: the client of the dependency container, looked up at each
// load) and the queue their loaders deliver on (the main queue). Tests pass fakes and virtual time.
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/APIError.h"
#include "dispatch/MainQueue.h"
#include "dispatch/Scheduler.h"
#include "reactive/Sources.h"

#include <memory>
#include <utility>

namespace hvk {

struct VeslApiEBillProtocol;
struct VeslApiProfileProtocol;

struct EBillScreenLoaders {
    std::shared_ptr<const VeslApiEBillProtocol> api;
    std::shared_ptr<const VeslApiProfileProtocol> profile;
    SchedulerPtr scheduler = MainQueue::scheduler();

    /// The clients of one load; none when none is registered.
    std::shared_ptr<const VeslApiEBillProtocol> client() const;
    std::shared_ptr<const VeslApiProfileProtocol> profileClient() const;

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
        return providerOn<Input, Output>(&EBillScreenLoaders::client, std::move(call));
    }
    /// The same on the profile client.
    template <class Input, class Output, class Call>
    std::shared_ptr<Provider<Input, Output>> profileProvider(Call call) const {
        return providerOn<Input, Output>(&EBillScreenLoaders::profileClient, std::move(call));
    }

private:
    template <class Input, class Output, class Client, class Call>
    std::shared_ptr<Provider<Input, Output>> providerOn(Client (EBillScreenLoaders::*clientOf)() const,
                                                        Call call) const {
        using P = Provider<Input, Output>;
        auto loaders = *this;
        return std::make_shared<P>(configuration<typename P::Configuration>(),
                                   [loaders, clientOf, call](const Input& input) -> AnyPublisher<Output, Error> {
                                       const auto client = (loaders.*clientOf)();
                                       if (!client)
                                           return Fail<Output>(Error(APIError::timeout()));
                                       return call(*client, input);
                                   });
    }
};

} // namespace hvk
