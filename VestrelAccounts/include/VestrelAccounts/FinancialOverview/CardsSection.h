#pragma once
// `CardsSection`: one titled group of payment cards in a list: a progress header while they
// load, the cards, or an error row with a retry when loading failed and there are none.
#include "VestrelCore/Models/CardProtocol.h"
#include "foundation/Error.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct CardsSection {
    std::vector<std::shared_ptr<const CardProtocol>> cards;
    /// Shown as it is, in upper case.
    std::string sectionLabel;
    bool dataIsLoading = false;
    std::optional<Error> error;
    std::function<void()> retryAction;
    /// Handed to every card row; called when a row reports that its card changed.
    std::function<void()> onCardUpdate;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
