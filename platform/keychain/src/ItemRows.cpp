/*
 * Turns a database row into a StoredItem, and an item into a query for entries with the same
 * identifying attributes or a byte string covering its attributes. normalise and uniquenessQuery
 * fill the same gaps with the same empty values, so they must change together. Enums are kept as
 * plain numbers, so renumbering one changes what existing rows mean.
 */
#include "ItemRows.h"

namespace hvk::keychain_detail {

namespace {

// Writes 0 for an absent field, else 1, the size as eight big-endian bytes and the content. Absent
// and empty thus differ, and "ab" before "c" cannot read as "a" before "bc".
void appendField(Data& out, const std::optional<Data>& field) {
    if (!field) {
        out.push_back(0);
        return;
    }
    out.push_back(1);
    std::uint64_t n = field->size();
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(n >> shift));
    out.insert(out.end(), field->begin(), field->end());
}

std::optional<Data> asBytes(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return Data(text->begin(), text->end());
}

std::optional<Data> asBytes(std::optional<std::int64_t> number) {
    if (!number)
        return std::nullopt;
    auto text = std::to_string(*number);
    return Data(text.begin(), text.end());
}

} // namespace

std::optional<std::int64_t> keyTypeCode(const std::optional<KeyType>& type) {
    return type ? std::optional<std::int64_t>(std::int64_t(*type)) : std::nullopt;
}

// Columns are read by position, so the statement behind the row must select them in this order.
StoredItem readRow(const Statement& row) {
    StoredItem stored;
    stored.id = row.integer(0);
    KeychainItem& item = stored.item;
    item.itemClass = SecClass(row.integer(1));
    item.account = row.text(2);
    item.service = row.text(3);
    item.label = row.text(4);
    item.applicationLabel = row.blob(5);
    item.applicationTag = row.blob(6);
    if (auto type = row.optionalInteger(7))
        item.keyType = KeyType(*type);
    item.synchronizable = row.integer(8) != 0;
    item.accessible = Accessibility(row.integer(9));
    // Needs the accessibility from column 9, set just before.
    if (auto flags = row.optionalInteger(10))
        item.accessControl =
            SecAccessControl::create(item.accessible, AccessControlFlags(std::uint32_t(*flags)));
    stored.biometryState = row.blob(11);
    stored.passcodeEpoch = row.blob(12);
    stored.sealedValue = row.blob(13).value_or(Data{});
    return stored;
}

// Label and id are left out, so changing them leaves the bytes alone. With AES-GCM, a value sealed
// over these bytes opens only with identical ones, so prefix, field order and number format must
// stay fixed.
Data associatedData(const StoredItem& stored) {
    const KeychainItem& item = stored.item;
    Data aad{'h', 'v', 'k', '-', 'k', 'c', '1'};
    appendField(aad, asBytes(std::int64_t(item.itemClass)));
    appendField(aad, asBytes(item.account));
    appendField(aad, asBytes(item.service));
    appendField(aad, item.applicationLabel);
    appendField(aad, item.applicationTag);
    appendField(aad, asBytes(keyTypeCode(item.keyType)));
    appendField(aad, asBytes(std::int64_t(item.synchronizable)));
    appendField(aad, asBytes(std::int64_t(item.accessible)));
    // No access control gives an absent field, flags of 0 the digit 0.
    appendField(aad, asBytes(item.accessControl
                                 ? std::optional<std::int64_t>(std::uint32_t(item.accessControl->flags()))
                                 : std::nullopt));
    appendField(aad, stored.biometryState);
    appendField(aad, stored.passcodeEpoch);
    return aad;
}

KeychainQuery uniquenessQuery(const KeychainItem& item) {
    KeychainQuery q;
    q.itemClass = item.itemClass;
    // Set explicitly, so a synchronising item and a local one with the same names do not count as
    // duplicates.
    q.synchronizable = item.synchronizable ? SynchronizableQuery::true_ : SynchronizableQuery::false_;
    switch (item.itemClass) {
    case SecClass::genericPassword:
        q.account = item.account.value_or("");
        q.service = item.service.value_or("");
        break;
    case SecClass::key:
        q.applicationLabel = item.applicationLabel.value_or(Data{});
        q.applicationTag = item.applicationTag.value_or(Data{});
        q.keyType = item.keyType;
        break;
    case SecClass::certificate:
        q.label = item.label.value_or("");
        q.applicationLabel = item.applicationLabel.value_or(Data{});
        break;
    case SecClass::identity: // never stored as such
        break;
    }
    return q;
}

// In SQL, NULL equals nothing, not even NULL, so an identifying name stored that way would not
// match an equally unset one. An unset keyType stays unset.
void normalise(KeychainItem& item) {
    if (item.itemClass == SecClass::genericPassword) {
        if (!item.account)
            item.account = "";
        if (!item.service)
            item.service = "";
    }
    if (item.itemClass == SecClass::key) {
        if (!item.applicationLabel)
            item.applicationLabel = Data{};
        if (!item.applicationTag)
            item.applicationTag = Data{};
    }
    if (item.itemClass == SecClass::certificate) {
        if (!item.label)
            item.label = "";
        if (!item.applicationLabel)
            item.applicationLabel = Data{};
    }
}

} // namespace hvk::keychain_detail
