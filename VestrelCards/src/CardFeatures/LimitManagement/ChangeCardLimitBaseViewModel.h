#pragma once
// What the two limit-change screens share: the one PATCH of a card's limits with its loading,
// error and banner state, the close signal, the slider step, and the hand-over of the updated
// card to the screen that opened the change. The concrete screen models say which limits are
// sent, what the screen starts from and what a success reports.
//
// Made through `make<T>(...)`: the concrete model's own state is set first, then the base
// subscribes to its loader and calls the concrete `setupCurrentLimits()` once.
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/CardRequestBodies.h"
#include "VestrelCore/Loading/Provider.h"
#include "foundation/Decimal.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "reactive/Subjects.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class ChangeCardLimitBaseViewModel : public ObservableObject {
public:
    enum class ChangeLimitsError { inputValidation, missingMaxMonthlyLimit, invalidLimitType };
    /// The failure a screen model found in its limits, as `generalError` holds it.
    struct LimitsError {
        ChangeLimitsError kind;
        std::string description() const;
        friend bool operator==(const LimitsError&, const LimitsError&) = default;
    };
    struct ErrorBanner {
        std::string title;
        std::string message;
        friend bool operator==(const ErrorBanner&, const ErrorBanner&) = default;
    };
    /// The updated card, the success banner's title and its message.
    using OnSuccess = std::function<void(const Card&, const std::string&, const std::string&)>;
    /// The entries to send, the card's id and its issuer.
    struct LimitChange {
        std::vector<LimitEntry> entries;
        std::string cardId;
        Card::Issuer issuer = Card::Issuer::unknown;
        friend bool operator==(const LimitChange&, const LimitChange&) = default;
    };
    using ChangeCardLimitProvider = Provider<LimitChange, Card>;

    template <class T, class... Args> static std::shared_ptr<T> make(Args&&... args) {
        auto model = std::make_shared<T>(std::forward<Args>(args)...);
        model->finishCreation();
        return model;
    }

    ChangeCardLimitBaseViewModel(Card card, OnSuccess onSuccess);
    ~ChangeCardLimitBaseViewModel() override;

    Published<bool> isLoading{this, false};
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::optional<Error>> generalError{this, std::nullopt};
    Published<std::optional<ErrorBanner>> errorBanner{this, std::nullopt};
    PassthroughSubject<Void, Never> dismissView;
    Published<Decimal> sliderStep{this, Decimal(1)};
    Card card;
    const OnSuccess onSuccess;
    std::shared_ptr<ChangeCardLimitProvider> changeCardLimitProvider;
    CancellableSet cancellables;

    /// Sends `limitEntries` unless there are none, or the limits could not be set up.
    void changeLimits();
    /// The card's debit limits, else its bank limits.
    std::optional<Card::DebitLimit> debitLimit() const;

    /// The largest maximum card limit the screens work with (a quintillion: no card has more, and
    /// a slider's thumb still tells each of its steps apart); a larger one is no usable maximum.
    static constexpr long long largestMaximumLimit = 1'000'000'000'000'000'000;

    /// 100 up to 5000, 500 up to 20000, 1000 above; 1 for a negative maximum.
    static Decimal stepSize(const Decimal& forMaximum);
    /// A positive maximum, minimum <= value <= maximum from 0 up, and a range either narrower
    /// than one unit or at least one step wide.
    static bool isValidLimitRange(const Decimal& minimum, const Decimal& maximum, const Decimal& value,
                                  const Decimal& step);
    /// The contract's maximum card limit as the limit screens read it: leading white space
    /// skipped, then the longest leading decimal number (a dot separates the decimals). None
    /// when there is no number, or one beyond `largestMaximumLimit` either way.
    static std::optional<Decimal> scannedMaximumLimit(const std::string& text);

    virtual void onLimitChangeSuccess(const Card& card);
    virtual bool hasChanges() const = 0;
    virtual std::vector<LimitEntry> limitEntries() const;
    virtual void setupCurrentLimits();

protected:
    /// `value` times the configured `factor`; none when the product is beyond a decimal's range.
    static std::optional<Decimal> scaledBy(const Decimal& value, double factor);
    void setGeneralError(ChangeLimitsError kind);

private:
    void finishCreation();
    void bindErrors();
    void bindLoading();
    void bindResult();
};

} // namespace hvk
