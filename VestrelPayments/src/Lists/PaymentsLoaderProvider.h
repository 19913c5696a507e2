#pragma once
// The loader of one payments call: the configuration of `PaymentsLoaders`, and `call` on the
// client of each load; without a registered client the load fails as timed out.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelPayments/Lists/PaymentsLoaders.h"
#include "reactive/Sources.h"

#include <memory>

namespace hvk {

template <class Input, class Output, class Call>
std::shared_ptr<Provider<Input, Output>> makePaymentsProvider(const PaymentsLoaders& loaders, Call call) {
    using P = Provider<Input, Output>;
    return std::make_shared<P>(loaders.configuration<typename P::Configuration>(),
                               [loaders, call](const Input& input) -> AnyPublisher<Output, Error> {
                                   const auto api = loaders.client();
                                   if (!api)
                                       return Fail<Output>(Error(APIError::timeout()));
                                   return call(*api, input);
                               });
}

} // namespace hvk
