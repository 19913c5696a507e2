#pragma once
// What the fuzz targets of records read from the keychain at start share: a check that stops the
// run with the target's name, and a store that keeps plain items in memory.
#include "FuzzRequire.h"
#include "VestrelCore/Storage/SecureLocalStore.h"

#include <map>
#include <optional>
#include <string>

namespace hvk::fuzzing {

/// `require(condition, what)`: a finding when the condition does not hold, named after the target.
struct Requirement {
    const char* target;
    void operator()(bool condition, const char* what) const { require(condition, target, what); }
};

/// Plain items in memory; these records are stored without protection.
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

} // namespace hvk::fuzzing
