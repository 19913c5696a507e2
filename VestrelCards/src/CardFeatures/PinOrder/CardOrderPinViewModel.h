#pragma once
// `CardOrderPinViewModel`: the order of a new PIN letter for one card. Nothing is loaded first;
// the button sends the order, and the answer, the updated card, goes to the success closure
// before the screen closes. A press while the order is on its way sends nothing more.
#include "CardFeatures/CardActions/CardActionFrame.h"
#include "VestrelCards/Models/Card.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/UI/ListRows.h"
#include "dispatch/MainQueue.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "reactive/Subjects.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class CardOrderPinViewModel : public ObservableObject {
public:
    struct RequestInput {
        std::string id;
        Card::Issuer issuer = Card::Issuer::unknown;
    };
    using RequestProvider = Provider<RequestInput, Card>;

    CardOrderPinViewModel(Card card, std::function<void(const Card&)> onSuccess,
                          SchedulerPtr scheduler = MainQueue::scheduler());
    ~CardOrderPinViewModel() override;

    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::optional<CardActionErrorBanner>> errorBanner{this, std::nullopt};
    Published<bool> isLoading{this, false};
    PassthroughSubject<Void> dismissView;
    const Card card;
    std::function<void(const Card&)> onSuccess;
    Published<std::shared_ptr<RequestProvider>> requestProvider{this, nullptr};
    CancellableSet cancellables;

    void orderPinLetter();
    std::vector<MultilineContent::Item> contentItems() const;

private:
    /// From a press until its answer: the provider would cancel the running call for a new one,
    /// after the back-end may already have taken the order.
    bool sending_ = false;
    std::shared_ptr<CardOrderPinViewModel*> lifetime_;
};

} // namespace hvk
