#pragma once
// How a list learns of the deletions made on a detail screen through the module's deletion
// loader: each deletion that finishes after the list started watching, with whether it
// succeeded. A deletion's value arrives before its call has finished, while the loader's error
// is still the one of the call before; the outcome waits for the call's own end.
#include "VestrelCore/Loading/Provider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

template <class Input>
void watchDeletionOutcomes(Provider<Input, Void>& deletions, std::function<void(bool succeeded)> outcome,
                           CancellableSet& cancellables) {
    const auto awaiting = std::make_shared<bool>(false);
    deletions.output.publisher()
        .dropFirst()
        .sink([awaiting](const std::optional<Void>& deleted) {
            if (deleted)
                *awaiting = true;
        })
        .store(cancellables);
    deletions.error.publisher()
        .dropFirst()
        .sink([awaiting, outcome = std::move(outcome)](const std::optional<Error>& failure) {
            if (!*awaiting)
                return;
            *awaiting = false;
            outcome(!failure.has_value());
        })
        .store(cancellables);
}

} // namespace hvk
