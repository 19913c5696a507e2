#pragma once
// The notice that a session was approved. Its button only runs `dismissAction`.
#include "ui/View.h"

#include <functional>

namespace hvk {

struct SigningSuccessView {
    std::function<void()> dismissAction;

    AnyView body() const;
};

} // namespace hvk
