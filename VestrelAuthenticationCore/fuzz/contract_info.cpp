// The contract records read from the keychain at start: the current contract id and a contract's
// entry. Input: the id's stored bytes up to the first newline, then the entry of contract "c1".
// Reading gives the values or fails with a reading error, never anything else. The three fields
// of an entry are readable together or not at all; the id reads back as stored when it is UTF-8.
// Writing back a field as it was read changes none of them; writing one into an entry that does
// not read fails as a write and leaves the entry's bytes as they were.
#include "VestrelAuthenticationCore/Contracts/ContractStorage.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Storage/fuzz/StoredRecordFuzzing.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace hvk;

const fuzzing::Requirement require{"contract_info"};
using fuzzing::MemoryStore;

struct Fields {
    std::string name, keychainId;
    std::optional<std::string> number;
    bool operator==(const Fields&) const = default;
};

template <class Read> auto readOrFail(Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const ContractStorageError& error) {
        require(error.code() == ContractStorageError::Code::readingFailed,
                "a read failed with a writing error");
        return std::nullopt;
    }
}

std::optional<Fields> fields(ContractStorage& storage) {
    const auto name = readOrFail([&] { return storage.name("c1"); });
    const auto number = readOrFail([&] { return storage.contractNumber("c1"); });
    const auto keychainId = readOrFail([&] { return storage.keychainId("c1"); });
    require(name.has_value() == number.has_value() && name.has_value() == keychainId.has_value(),
            "some fields of one entry read and others do not");
    if (!name)
        return std::nullopt;
    return Fields{*name, *keychainId, *number};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    const std::string current(input.substr(0, newline));
    const std::string entry(newline == std::string_view::npos ? std::string_view()
                                                              : input.substr(newline + 1));
    auto store = std::make_shared<MemoryStore>();
    ContractStorage storage(store);
    store->items[storage.currentContractIdKey] = dataFromString(current);
    store->items["c1"] = dataFromString(entry);

    const auto id = readOrFail([&] { return storage.currentContractId(); });
    require(id.has_value() == isValidUtf8(current),
            "the current id reads though damaged, or not though sound");
    require(!id || *id == current, "the current id does not read as stored");

    const auto before = fields(storage);
    if (before) {
        try {
            storage.setName(before->name, "c1");
            storage.setKeychainId(before->keychainId, "c1");
            if (before->number)
                storage.setContractNumber(*before->number, "c1");
        } catch (const ContractStorageError&) {
            require(false, "a field as it was read does not write back");
        }
        require(fields(storage) == before, "writing back what was read changed the entry");
    } else {
        // An entry that is there but does not read keeps its bytes: a write fails rather than start
        // a new entry without the key id it may still hold.
        bool refused = false;
        try {
            storage.setName("Private", "c1");
        } catch (const ContractStorageError& error) {
            refused = error.code() == ContractStorageError::Code::writingFailed;
        }
        require(refused, "a field written into an unreadable entry did not fail as a write");
        require(store->items["c1"] == dataFromString(entry), "a refused write changed the unreadable entry");
    }
    return 0;
}
