#pragma once
// `CardBlockingActionViewModel`: blocking or unblocking one card. A credit card and a card of the
// issuer VISECA go without reasons; every other card loads the back-end's reasons first, the first
// one chosen. The answer, the updated card, goes to the success closure before the screen closes.
// A press while the action is being sent sends nothing more.
#include "CardFeatures/CardActions/CardActionFrame.h"
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/CardProcessingOption.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/UI/ListRows.h"
#include "dispatch/MainQueue.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "reactive/Subjects.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class CardBlockingActionViewModel : public ObservableObject {
public:
    enum class CardBlockingAction { blocking, unblocking };

    struct RequestInput {
        std::string id;
        Card::Issuer issuer = Card::Issuer::unknown;
        std::optional<std::int64_t> code;
        CardBlockingAction action = CardBlockingAction::blocking;
    };
    struct ReasonsInput {
        std::string id;
        Card::Issuer issuer = Card::Issuer::unknown;
        CardBlockingAction action = CardBlockingAction::blocking;
    };
    using RequestProvider = Provider<RequestInput, Card>;
    using ReasonsProvider = Provider<ReasonsInput, std::vector<CardProcessingOption>>;

    CardBlockingActionViewModel(Card card, CardBlockingAction action,
                                std::function<void(const Card&)> onSuccess,
                                SchedulerPtr scheduler = MainQueue::scheduler());
    ~CardBlockingActionViewModel() override;

    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::optional<CardActionErrorBanner>> errorBanner{this, std::nullopt};
    Published<bool> isLoading{this, false};
    PassthroughSubject<Void> dismissView;
    Published<std::optional<std::vector<CardProcessingOption>>> reasons{this, std::nullopt};
    /// Also sets `selectedReason` to the reason at that index.
    Published<int> pickerSelection{this, 0};
    const CardBlockingAction action;
    const Card card;
    std::function<void(const Card&)> onSuccess;
    std::optional<CardProcessingOption> selectedReason;
    Published<std::shared_ptr<RequestProvider>> requestProvider{this, nullptr};
    Published<std::shared_ptr<ReasonsProvider>> reasonsProvider{this, nullptr};
    CancellableSet cancellables;

    /// A credit card, or one of the issuer VISECA.
    bool isCardWithoutReasons() const;
    /// Once per screen: none needed, already loaded, or the reasons request.
    void loadReasons();
    void performAction();
    bool isActionButtonDisabled() const;
    std::vector<MultilineContent::Item> contentItems() const;
    std::string actionButtonTitle() const;
    std::string loadingText() const;
    std::string title() const;

private:
    /// From a press until its answer: the provider would cancel the running call for a new one,
    /// after the back-end may already have acted on it.
    bool sending_ = false;
    std::shared_ptr<CardBlockingActionViewModel*> lifetime_;
};

} // namespace hvk
