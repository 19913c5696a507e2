#pragma once
// Small byte values in the keychain under a text key, as plain items (readable while the device is
// unlocked) or protected items (this device only, need a device passcode, readable only after
// biometric authentication with the biometrics enrolled when the item was stored).
#include "VestrelCore/App/LAContextClient.h"
#include "keychain/Keychain.h"
#include "localauth/LAContext.h"
#include "security/AccessControl.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class SecureLocalStoreProtocol {
public:
    virtual ~SecureLocalStoreProtocol() = default;

    /// A new access control as protected items get it.
    virtual SecAccessControl accessControl() const = 0;
    /// Replaces any item of `key` by a plain one; the status of the add.
    virtual OSStatus save(const std::string& key, const Data& value) = 0;
    /// Replaces any item of `key` by a protected one; the status of the add.
    virtual OSStatus saveProtected(const std::string& key, const Data& value) = 0;
    /// A plain item's value; never a protected one.
    virtual std::optional<Data> load(const std::string& key) = 0;
    /// A protected item's value, when biometrics were evaluated on `context` beforehand.
    virtual std::optional<Data> loadProtected(const std::string& key, const LAContext& context) = 0;
    /// Removes the plain and the protected item of `key`.
    virtual void delete_(const std::string& key) = 0;
    /// Removes only a protected item of `key`.
    virtual void deleteProtected(const std::string& key) = 0;
    /// Whether an item of either kind exists, without asking the user.
    virtual bool exists(const std::string& key) = 0;
    /// Whether a protected item exists, without asking the user.
    virtual bool existsProtected(const std::string& key) = 0;
    virtual bool isBiometryAvailable() = 0;
};

class SecureLocalStore : public SecureLocalStoreProtocol {
public:
    /// Takes the `Keychain` and the `LAContextClient` from the shared container.
    SecureLocalStore();
    SecureLocalStore(std::shared_ptr<Keychain> keychain, LAContextClient laContextClient);

    LAContextClient laContextClient;

    SecAccessControl accessControl() const override;
    OSStatus save(const std::string& key, const Data& value) override;
    OSStatus saveProtected(const std::string& key, const Data& value) override;
    std::optional<Data> load(const std::string& key) override;
    std::optional<Data> loadProtected(const std::string& key, const LAContext& context) override;
    void delete_(const std::string& key) override;
    void deleteProtected(const std::string& key) override;
    bool exists(const std::string& key) override;
    bool existsProtected(const std::string& key) override;
    bool isBiometryAvailable() override;

    /// The service attribute that marks protected items, so that the protected-only operations never
    /// see a plain item of the same key.
    static constexpr const char* protectedItemService = "SecureLocalStore.protected";

private:
    std::shared_ptr<Keychain> keychain_;
};

} // namespace hvk
