#pragma once
// Stand-ins for the one-app back-end tests: a contract storage in memory, device keys held in
// memory behind a crypto client, and a way to collect what a publisher delivers.
#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "dispatch/MainQueue.h"
#include "foundation/Error.h"
#include "reactive/Reactive.h"
#include "security/Keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::tolvotest {

struct MemoryContractStorage final : ContractStorageProtocol {
    struct Entry {
        std::optional<std::string> name, keychainId, number;
    };
    std::map<std::string, Entry> entries;
    std::optional<std::string> current;
    std::vector<std::string> removed;

    void setName(const std::string& name, const std::string& id) override { entries[id].name = name; }
    std::string name(const std::string& id) override { return field(id, &Entry::name); }
    void setContractNumber(const std::string& number, const std::string& id) override {
        entries[id].number = number;
    }
    std::optional<std::string> contractNumber(const std::string& id) override {
        auto found = entries.find(id);
        if (found == entries.end())
            throw ContractStorageError::readingFailed();
        return found->second.number;
    }
    void setKeychainId(const std::string& keychainId, const std::string& id) override {
        entries[id].keychainId = keychainId;
    }
    std::string keychainId(const std::string& id) override { return field(id, &Entry::keychainId); }
    void removeContract(const std::string& id) override {
        entries.erase(id);
        removed.push_back(id);
    }
    void setCurrentContractId(const std::string& id) override { current = id; }
    std::string currentContractId() override {
        if (!current)
            throw ContractStorageError::readingFailed();
        return *current;
    }
    void removeCurrentContractId() override { current.reset(); }

private:
    std::string field(const std::string& id, std::optional<std::string> Entry::*member) {
        auto found = entries.find(id);
        if (found == entries.end() || !(found->second.*member))
            throw ContractStorageError::readingFailed();
        return *(found->second.*member);
    }
};

/// RSA keys made once for the test run (making them is slow under the sanitizers).
inline const PrivateKey& rsaKey(int which) {
    static const std::vector<PrivateKey> keys = [] {
        std::vector<PrivateKey> made;
        for (int i = 0; i < 3; ++i)
            made.push_back(PrivateKey::generate(KeyType::rsa, 2048));
        return made;
    }();
    return keys.at(static_cast<std::size_t>(which));
}

/// Device keys by keychain id, and the ids whose keys were removed.
struct KeyRing {
    std::map<std::string, SecKey> keys;
    std::vector<std::string> removedIds;

    static std::shared_ptr<KeyRing> make() { return std::make_shared<KeyRing>(); }
    /// A crypto client over this ring: private keys by id and their removal; nothing else.
    static CryptoClient client(const std::shared_ptr<KeyRing>& ring) {
        CryptoClient client;
        client.getPrivateKeyWithId = [ring](const std::string& id) -> std::optional<SecKey> {
            auto found = ring->keys.find(id);
            if (found == ring->keys.end())
                return std::nullopt;
            return found->second;
        };
        client.removeKeyWithId = [ring](const std::string& id) {
            ring->keys.erase(id);
            ring->removedIds.push_back(id);
        };
        return client;
    }
};

template <class T, class F> struct Outcome {
    std::vector<T> values;
    std::optional<F> error;
    bool finished = false;
    bool done() const { return finished || error.has_value(); }
};

/// Subscribes and keeps the subscription; what arrives is collected in the returned outcome.
template <class T, class F> struct Recording {
    std::shared_ptr<Outcome<T, F>> outcome = std::make_shared<Outcome<T, F>>();
    AnyCancellable cancellable;
};

template <class T, class F> Recording<T, F> record(const AnyPublisher<T, F>& publisher) {
    Recording<T, F> recording;
    auto outcome = recording.outcome;
    recording.cancellable = publisher.sink(
        [outcome](const Completion<F>& completion) {
            if (completion.isFailure())
                outcome->error = completion.error();
            else
                outcome->finished = true;
        },
        [outcome](const T& value) { outcome->values.push_back(value); });
    return recording;
}

/// Pumps the main queue until the publisher ends (or ten seconds pass).
template <class T, class F> Outcome<T, F> await(const AnyPublisher<T, F>& publisher) {
    auto recording = record(publisher);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!recording.outcome->done() && std::chrono::steady_clock::now() < deadline)
        MainQueue::shared().runFor(std::chrono::milliseconds(5));
    EXPECT_TRUE(recording.outcome->done()) << "the publisher did not end in time";
    return *recording.outcome;
}

} // namespace hvk::tolvotest
