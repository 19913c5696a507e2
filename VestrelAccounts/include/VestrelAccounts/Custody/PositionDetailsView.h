#pragma once
// `PositionDetailsView`: one position of a custody account: its header row and its figures as a
// list (stock, rate, value, performance, trading currency).
#include "VestrelAccounts/Custody/Position.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "ui/StateObjectFactory.h"

namespace hvk {

class Account;

class PositionDetailsViewModel : public ObservableObject {
public:
    /// `account` is the custody account that holds the position, when known.
    PositionDetailsViewModel(Position position, std::shared_ptr<const Account> account);

    struct Row {
        std::string title;
        std::string value;
        std::string identifier;
        friend bool operator==(const Row&, const Row&) = default;
    };

    const Position position;
    const std::shared_ptr<const Account> account;

    /// The screen's title: the security's short description.
    std::string title() const;
    /// The figures of the list, in order; a figure the position lacks has no row.
    std::vector<Row> rows() const;
};

struct PositionDetailsView {
    StateObjectFactory<PositionDetailsViewModel> makeViewModel;

    bool operator==(const PositionDetailsView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
