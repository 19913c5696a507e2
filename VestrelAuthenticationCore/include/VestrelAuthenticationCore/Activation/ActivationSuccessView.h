#pragma once
// The closing screens of an activation and of an added contract. What their button leads to is
// the presenter's closure.
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "ui/View.h"

#include <functional>

namespace hvk {

struct ActivationSuccessView {
    /// The container's `UserDefaultsClient` (else the live one).
    explicit ActivationSuccessView(std::function<void()> getStartedTapped);
    ActivationSuccessView(UserDefaultsClient userDefaultsClient, std::function<void()> getStartedTapped);

    UserDefaultsClient userDefaultsClient;
    std::function<void()> getStartedTapped;

    AnyView body() const;
};

struct AddContractSuccessView {
    std::function<void()> getStartedTapped;

    AnyView body() const;
};

} // namespace hvk
