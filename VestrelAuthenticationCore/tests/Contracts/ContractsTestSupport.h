/*
 * Supplies the fakes that stand behind the contract code in tests, and a recorder for what a
 * publisher delivers. Tests set public fields or functions to script the answers and read counters
 * and stored values afterwards. The storage reports failures by throwing, as the code under test
 * has to cope with that, and the manager throws when it has no current contract. `sampleContract`
 * derives its values from the id, so a test can predict the texts on screen.
 */
#pragma once
// Stand-ins for the contract tests: a profile API with scripted answers, a contract manager with a
// list of contracts, and a contract storage held in memory.
#include "VestrelAuthenticationCore/Contracts/ContractManager.h"
#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"
#include "reactive/Reactive.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hvk::fixtures {

struct ScriptedProfileApi final : profiletest::UnusedProfileApi {
    // Must be set before `getContract()` is called, since calling an empty std::function throws.
    // The same holds for `holderName`.
    std::function<AnyPublisher<ContractResponse, Error>()> contract;
    std::function<AnyPublisher<std::string, Error>()> holderName;
    // Mutable because the calls it counts are const in the interface.
    mutable int contractCalls = 0;

    AnyPublisher<ContractResponse, Error> getContract() const override {
        ++contractCalls;
        return contract();
    }
    AnyPublisher<std::string, Error> getContractOwnerName() const override { return holderName(); }
};

struct ListedContractManager final : ContractManager {
    std::optional<Contract> current;
    std::vector<Contract> others;
    /// Answers `syncContracts()`; a finished empty publisher unless set.
    std::function<AnyPublisher<Void, Error>()> sync;
    int syncCalls = 0;

    Contract currentContract() override {
        if (!current)
            throw std::runtime_error("no current contract");
        return *current;
    }
    std::vector<Contract> otherContracts() override { return others; }
    AnyPublisher<Void, Error> deleteContract(const std::string&) override {
        // Reports success but leaves `others` as it is; a test that expects a shorter list has to
        // change it itself.
        return Just(Void{}).setFailureType<Error>();
    }
    AnyPublisher<Void, Error> syncContracts() override {
        ++syncCalls;
        // The default delivers one Void value and then finishes.
        return sync ? sync() : Just(Void{}).setFailureType<Error>();
    }
};

/// Entries as (name, number) per id, with the current id; a write can be made to fail.
struct MemoryContractStorage final : ContractStorageProtocol {
    struct Entry {
        std::string name, keychainId;
        // Stays empty until a number is set, so an entry made by `setName` alone reads back
        // without one.
        std::optional<std::string> number;
    };
    std::map<std::string, Entry> entries;
    std::optional<std::string> current;
    bool failWrites = false;
    int writes = 0;

    void write() {
        // Counts before the check, so `writes` includes the refused attempts.
        ++writes;
        if (failWrites)
            throw ContractStorageError::writingFailed();
    }
    const Entry& entry(const std::string& id) {
        // Looks the id up with `find`, since `operator[]` would create an empty entry on a mere
        // read.
        auto found = entries.find(id);
        if (found == entries.end())
            throw ContractStorageError::readingFailed();
        return found->second;
    }
    // The comma operator runs `write()` first. If that throws, `entries[id]` is not reached, so a
    // refused write neither changes an entry nor creates one.
    void setName(const std::string& name, const std::string& id) override { write(), entries[id].name = name; }
    std::string name(const std::string& id) override { return entry(id).name; }
    void setContractNumber(const std::string& number, const std::string& id) override {
        write(), entries[id].number = number;
    }
    std::optional<std::string> contractNumber(const std::string& id) override { return entry(id).number; }
    void setKeychainId(const std::string& keychainId, const std::string& id) override {
        write(), entries[id].keychainId = keychainId;
    }
    std::string keychainId(const std::string& id) override { return entry(id).keychainId; }
    // Removing goes past `write()`: it is not counted and works even with `failWrites` set. The
    // current id is left alone, and an unknown id is ignored.
    void removeContract(const std::string& id) override { entries.erase(id); }
    void setCurrentContractId(const std::string& id) override { write(), current = id; }
    std::string currentContractId() override {
        if (!current)
            throw ContractStorageError::readingFailed();
        return *current;
    }
    void removeCurrentContractId() override { current.reset(); }
};

inline Contract sampleContract(std::string id, std::optional<std::string> fullName = std::nullopt) {
    // For the id "B" this gives "device-of-B" and the number "3012 B". The id is read three times,
    // so it must not be moved from.
    return Contract{id, "device-of-" + id, "3012 " + id, std::move(fullName)};
}

} // namespace hvk::fixtures

namespace hvk::fixtures {

/// What a publisher delivered so far.
template <class O> struct Delivered {
    explicit Delivered(const AnyPublisher<O, Error>& publisher)
        : subscription(publisher.sink(
              [this](const Completion<Error>& completion) {
                  finished = completion.isFinished();
                  if (completion.isFailure())
                      error = completion.error();
              },
              [this](const O& value) { values.push_back(value); })) {}
    // The callbacks hold `this`, so the object must stay where it was built. Deleting the copy
    // constructor also keeps the compiler from adding a move constructor.
    Delivered(const Delivered&) = delete;

    std::vector<O> values;
    bool finished = false;
    std::optional<Error> error;
    // Must stay the last member. A publisher may deliver while `sink` is still running, and the
    // fields it writes to have to be initialised by then; on destruction the subscription goes
    // first.
    AnyCancellable subscription;
};

} // namespace hvk::fixtures
