#pragma once
// The rows of the transactions list's months, kept from render to render: a render that comes for
// anything but a new answer (a keystroke, a banner, a tap) makes none of them, and a new answer
// makes again only the months whose rows it changed, so that a long list costs what changed.
#include "VestrelAccounts/Transactions/Transaction.h"
#include "VestrelAccounts/Transactions/TransactionIdentities.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace hvk {

/// A row of the model's answer with the identity it is known by; the identity stands while the
/// month (or the render, for the search's hits) that asked for it keeps it.
struct IdentifiedTransaction {
    const std::string* id;
    std::shared_ptr<const Transaction> transaction;
};
using SharedTransactionRows = std::shared_ptr<const std::vector<IdentifiedTransaction>>;

/// Whether a transaction's row comes before another's.
using TransactionRowOrder = std::function<bool(const Transaction&, const Transaction&)>;

/// The rows of a section in `order` (stable); a transaction the answer repeats is one row.
SharedTransactionRows identifiedRows(TransactionIdentities& identities, std::vector<RowSource> transactions,
                                     const TransactionRowOrder& order);

class TransactionMonthRows {
public:
    /// Before the months of a render are asked for. `assignment` counts the answers the model
    /// took; a new locale or time zone makes every month again (the identities show dates).
    void begin(std::size_t assignment);
    /// The rows of the month `id`: those of the last render while no answer came since, those
    /// made before while the month's transactions show the same, else made anew.
    const SharedTransactionRows& of(const std::string& id, const std::vector<RowSource>& transactions,
                                    const TransactionRowOrder& order);
    /// The title of the month `id`, made by `make` once while the month stands: a new locale or
    /// time zone makes it again, as it does the rows.
    const std::string& titleOf(const std::string& id, const std::function<std::string()>& make);
    /// After the months of a render: those it did not ask for are forgotten.
    void end();
    /// The rows whose content the last render compared with what their month showed: none of
    /// those the model told by identity.
    std::size_t comparedRows() const { return compared_; }

private:
    struct Month {
        /// The month's transactions in the answer's order, as its rows were made from them.
        std::vector<std::shared_ptr<const Transaction>> made;
        TransactionIdentities identities;
        SharedTransactionRows rows;
        std::optional<std::string> title;
        std::size_t render = 0;
    };
    bool showsTheSame(const Month& month, const std::vector<RowSource>& transactions);

    std::unordered_map<std::string, Month> months_;
    RowDateSettings dates_;
    std::size_t assignment_ = 0;
    std::size_t render_ = 0;
    std::size_t compared_ = 0;
    bool answerShown_ = false; // the months hold every row of `assignment_`'s answer
};

} // namespace hvk
