// The record of a running activation, read from the keychain at start to finish or roll back what
// a crash interrupted. Input: the stored bytes. A record that does not read counts as none; a
// record that reads saves again (an activation must never go on unrecorded) and reads back with
// every field as it was; clearing it leaves none.
#include "Client/ActivationJournal.h"
#include "VestrelCore/Storage/SecureLocalStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace hvk;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "activation_journal: %s\n", what);
        std::abort();
    }
}

/// Plain items in memory; the journal stores nothing protected.
class MemoryStore final : public SecureLocalStoreProtocol {
public:
    std::map<std::string, Data> items;
    SecAccessControl accessControl() const override {
        static const auto control = SecAccessControl::create(Accessibility::whenPasscodeSetThisDeviceOnly,
                                                             AccessControlFlags::biometryCurrentSet);
        return *control;
    }
    OSStatus save(const std::string& key, const Data& value) override {
        items[key] = value;
        return errSecSuccess;
    }
    OSStatus saveProtected(const std::string&, const Data&) override { return errSecParam; }
    std::optional<Data> load(const std::string& key) override {
        auto found = items.find(key);
        return found == items.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<Data> loadProtected(const std::string&, const LAContext&) override { return std::nullopt; }
    void delete_(const std::string& key) override { items.erase(key); }
    void deleteProtected(const std::string&) override {}
    bool exists(const std::string& key) override { return items.count(key) > 0; }
    bool existsProtected(const std::string&) override { return false; }
    bool isBiometryAvailable() override { return false; }
};

bool same(const ActivationJournal& a, const ActivationJournal& b) {
    return a.keyId == b.keyId && a.priorCurrentContractId == b.priorCurrentContractId &&
           a.priorUserIds == b.priorUserIds && a.completingContractId == b.completingContractId &&
           a.completingDeviceId == b.completingDeviceId;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryStore store;
    store.items["oneapp.pendingActivation"] = Data(data, data + size);
    const auto record = journal::load(&store);
    if (!record)
        return 0;
    MemoryStore again;
    try {
        journal::save(&again, *record);
    } catch (const std::exception&) {
        require(false, "a record that was read cannot be saved again");
    }
    const auto reread = journal::load(&again);
    require(reread && same(*reread, *record), "a saved record does not read back as it was");
    journal::clear(&again);
    require(!journal::load(&again), "a cleared record still reads");
    return 0;
}
