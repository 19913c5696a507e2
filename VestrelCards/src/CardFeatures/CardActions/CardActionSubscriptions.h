#pragma once
// How a card action's view model follows the providers of its calls. Each value arrives on the
// model's scheduler and only while the model lives (the model hands out a weak pointer to itself).
#include "CardFeatures/CardActions/CardActionFrame.h"
#include "VestrelCards/Models/Card.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "reactive/Reactive.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace hvk::card_action {

/// Calls `handle(model, value)` for each value `source` takes, skipping the empty ones.
template <class Model, class Value, class Handle>
void follow(const Published<std::optional<Value>>& source, const SchedulerPtr& scheduler,
            const std::weak_ptr<Model*>& weak, CancellableSet& cancellables, Handle handle) {
    source.publisher()
        .receiveOn(scheduler)
        .sink([weak, handle = std::move(handle)](const std::optional<Value>& value) {
            auto self = weak.lock();
            if (self && value)
                handle(**self, *value);
        })
        .store(cancellables);
}

/// Keeps `failure` as the model's error; one that the screen shows itself (not a missing
/// connection or a server failure, which get their own page) also gets `banner`.
template <class Model> void keepFailure(Model& model, const Error& failure, CardActionErrorBanner banner) {
    model.error = failure;
    if (showsErrorInBanner(failure))
        model.errorBanner = std::move(banner);
}

/// The call that carries the action out. Its answer ends the sending, goes to the success closure
/// and closes the screen; its failure ends the sending and is kept with the banner `banner()`
/// makes. `sending` is the model's flag against a second press while the call is on its way.
template <class Model, class Provider, class MakeBanner>
void followSendingCall(Provider& provider, const SchedulerPtr& scheduler, const std::weak_ptr<Model*>& weak,
                       CancellableSet& cancellables, bool Model::*sending, MakeBanner banner) {
    follow(provider.output, scheduler, weak, cancellables, [sending](Model& model, const Card& card) {
        model.*sending = false;
        if (model.onSuccess)
            model.onSuccess(card);
        model.dismissView.send();
    });
    follow(provider.error, scheduler, weak, cancellables,
           [sending, banner = std::move(banner)](Model& model, const Error& failure) {
               model.*sending = false;
               keepFailure(model, failure, banner());
           });
}

/// The model's `isLoading` while any of the calls behind `flags` is under way.
template <class Model>
void followLoading(std::vector<AnyPublisher<bool, Never>> flags, const std::weak_ptr<Model*>& weak,
                   CancellableSet& cancellables) {
    combineLatest(std::move(flags))
        .sink([weak](const std::vector<bool>& loading) {
            if (auto self = weak.lock())
                (*self)->isLoading = std::find(loading.begin(), loading.end(), true) != loading.end();
        })
        .store(cancellables);
}

} // namespace hvk::card_action
