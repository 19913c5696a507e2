#pragma once
// What the card action screens share: the warning banner they keep, the loader configuration of
// their calls, the cards client they send through, which failures stay inside the screen, the fee
// texts made from the exact amount, and the frame of sections and modifiers around their lists.
#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCards/Models/Card.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/UI/ListRows.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class NavigationModel;

/// The title and message of the warning banner at the top of a card action screen.
struct CardActionErrorBanner {
    std::string title;
    std::string message;
    friend bool operator==(const CardActionErrorBanner&, const CardActionErrorBanner&) = default;
};

/// No delay, no debounce, the default timeout, no retries, on `scheduler`.
template <class P> typename P::Configuration cardActionLoaderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return configuration;
}

/// The cards client of the shared container at this moment, resolved at each call; null when
/// none is registered (the call then fails with the general error instead of stopping the app).
std::shared_ptr<const VeslApiCardsProtocol> cardsClientOrNull();
/// The general error, for a call made without a cards client.
Error missingCardsClientError();

/// Not a missing connection and not status 500: those are shown full screen instead.
bool showsErrorInBanner(const Error& error);

/// `key`'s text with its floating-point placeholder filled with `charge`'s value, written from the
/// exact decimal with the currency's digits, and its text placeholder with the currency code.
std::string feeFormatText(std::string_view key, const Amount& charge);

/// The banner section, present while `banner` is set; closing it clears the binding.
AnyView cardActionBannerSection(const std::optional<CardActionErrorBanner>& banner,
                                Binding<std::optional<CardActionErrorBanner>> binding);
/// The explanation block under the card it is about (its product and masked number: one owner
/// may hold several cards of one product): top padding 16 without a banner above it, 0 with one.
AnyView cardActionContentSection(const Card& card, std::vector<MultilineContent::Item> items, bool bannerShown);
/// The primary action button as the footer of a section of its own.
AnyView cardActionButtonSection(std::string title, std::function<void()> action, bool disabled,
                                std::string identifier);

/// A binding to one published value of a screen's model that holds the model weakly (the page
/// keeps the closures longer than the screen). It reads without observing; `fallback` once the
/// model is gone. Writes go through the property, so the screen redraws.
template <class Model, class T>
Binding<T> modelBinding(const std::weak_ptr<Model>& weak, Published<T> Model::*member, T fallback = T{}) {
    return Binding<T>(
        [weak, member, fallback] {
            auto self = weak.lock();
            return self ? ((*self).*member).peek() : fallback;
        },
        [weak, member](T value) {
            if (auto self = weak.lock())
                (*self).*member = std::move(value);
        });
}

/// What the frame of a card action screen needs from its view model.
struct CardActionFrame {
    std::string title;
    bool isLoading = false;
    std::string loadingText;
    Binding<std::optional<Error>> error;
    AnyPublisher<Void, Never> dismissView;
    /// Run each time the screen appears (the screen's first call); none for a screen that loads nothing.
    std::function<void()> onAppear;
    /// The controls in the accent colour "standardAccent500"; off for a screen that keeps the
    /// app's own accent (the replacement screen).
    bool accentTint = true;
};
/// The list in its theme under the title, the loading layer, the dismissal on `dismissView`, the
/// full-screen pages of a missing connection (close) and of status 500 (back), and `onAppear`.
AnyView cardActionScreen(std::vector<AnyView> sections, CardActionFrame frame, ViewContext& cx);

} // namespace hvk
