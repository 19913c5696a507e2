#pragma once
// The row identities of a list's transactions, worked out once per transaction while the list
// shows it: a `uniqueId` formats the booking date, which costs more than the rest of a row's
// render when a long list builds again for one changed row.
#include "VestrelAccounts/Transactions/Transaction.h"
#include "foundation/SharedList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace hvk {

/// The locale and time zone that the rows' date texts were written in.
class RowDateSettings {
public:
    /// Notes the current ones; whether they differ from those noted last.
    bool changed();

private:
    std::string locale_, timeZone_;
};

/// A transaction to show and the answer's list it stands in (none for one the list does not
/// share): its row keeps the list's element instead of a copy. Where the model compared the answer
/// with what it held (`compared`), `standsFor` is the held transaction this one equals in every
/// field, which its row shows, or none when it stands for itself (changed, new or kept as held).
struct RowSource {
    const Transaction* transaction;
    const SharedList<Transaction>* list = nullptr;
    const std::shared_ptr<const Transaction>* standsFor = nullptr;
    bool compared = false;

    /// Whether `shown` is this transaction or the one it stands for.
    bool isShownBy(const Transaction& shown) const {
        return &shown == transaction || (standsFor && &shown == standsFor->get());
    }
    /// Whether `shown` shows what this one would: it is shown by it, or, where the model did not
    /// compare, it has the same content.
    bool sameAs(const Transaction& shown) const;
};

class TransactionIdentities {
public:
    /// Before a render: a new locale or time zone changes the date texts, so all are made again.
    void beginRender();
    /// `transaction.uniqueId()`, from the last renders when the same transaction was asked for.
    const std::string& of(const Transaction& transaction);
    /// A row's identity and a shared copy of its transaction, kept while the row shows the same
    /// content: an unchanged row's view is made without copying its transaction again.
    struct Row {
        std::string id;
        std::shared_ptr<const Transaction> transaction;
        std::uint64_t askedIn = 0; // the render that asked for it last
    };
    /// A new row keeps the element of `list` where the transaction stands in it, else a copy.
    const Row& row(const Transaction& transaction, const SharedList<Transaction>* list = nullptr);
    /// The same for `source`: a row changed keeps what the transaction stands for.
    const Row& row(const RowSource& source);
    /// After a render: the ones not asked for since `beginRender` are forgotten.
    void endRender();

private:
    /// Rows by the identifying fields of the transaction each keeps, as `Transaction`'s equality
    /// compares them: the key is the row's own copy, so no key copies them again, and a row asked
    /// for again is found by the fields where they stand.
    struct FieldsHash {
        std::size_t operator()(const Transaction* transaction) const noexcept;
    };
    struct FieldsEqual {
        bool operator()(const Transaction* a, const Transaction* b) const;
    };

    std::unordered_map<const Transaction*, Row, FieldsHash, FieldsEqual> known_;
    RowDateSettings dates_;
    // A render that asked for every one known forgets none: counted, instead of a pass over all
    // of them before and after each render of a long list.
    std::uint64_t render_ = 1;
    std::size_t asked_ = 0;
};

} // namespace hvk
