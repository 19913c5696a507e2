#pragma once
// The check of a new app PIN that the embedding flow supplies: true when the back-end or the
// authenticator accepts the PIN. It never fails; the flow maps its failures to false.
#include "reactive/AnyPublisher.h"

#include <functional>
#include <string>
#include <utility>

namespace hvk {

class PinHandler {
public:
    virtual ~PinHandler() = default;
    virtual AnyPublisher<bool, Never> check(const std::string& pin) const = 0;
};

struct PinHandlerClient final : PinHandler {
    explicit PinHandlerClient(std::function<AnyPublisher<bool, Never>(const std::string&)> check)
        : _check(std::move(check)) {}
    std::function<AnyPublisher<bool, Never>(const std::string&)> _check;
    AnyPublisher<bool, Never> check(const std::string& pin) const override { return _check(pin); }
};

} // namespace hvk
