#pragma once
// The static client certificate (a PKCS#12 file) and its password. Their bytes never ship with the
// app: they are read at run time from an owner-only folder named by the setting
// HVK_TOLVO_STATIC_CERTIFICATE_DIR, where the resource "Configuration/<name>" is the file <name>.
// Nothing read here is logged.
#include "VestrelAuthenticationCore/ActivationError.h"
#include "foundation/Data.h"
#include "keychain/SecKey.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// Where the bytes of the static certificate's resources come from. Register one in the container
/// to replace the protected folder of the setting (tests, another store).
class StaticCertificateResources {
public:
    virtual ~StaticCertificateResources() = default;
    /// The bytes of `resourceName` ("Configuration/" + a name); none when not given.
    virtual std::optional<Data> bytes(std::string_view resourceName) const = 0;
};

/// The files of `folder`, which must be a folder of this user's alone (no access for group or
/// others, not a link); so must each file. A resource name with another folder than
/// "Configuration/", or a name that leaves the folder, has no bytes.
class ProtectedFolderResources final : public StaticCertificateResources {
public:
    static constexpr std::string_view folderSetting = "HVK_TOLVO_STATIC_CERTIFICATE_DIR";

    explicit ProtectedFolderResources(std::filesystem::path folder);
    /// The folder of the setting; none when it is unset or empty.
    static std::optional<std::filesystem::path> folderFromEnvironment();

    std::optional<Data> bytes(std::string_view resourceName) const override;

private:
    std::filesystem::path folder_;
};

/// The registered `StaticCertificateResources` service when there is one, else the protected
/// folder of the setting (no bytes at all when it is unset).
std::shared_ptr<const StaticCertificateResources> currentStaticCertificateResources();

/// Imports the PKCS#12 file at `certificatePath` with `password` and returns its single identity.
/// Throws `ActivationError::certificateReading` when there are no bytes, the import fails, or the
/// file does not hold exactly one item with an identity.
SecIdentity readClientIdentity(const std::string& certificatePath, const std::string& password);
/// The same over the given resources.
SecIdentity readClientIdentity(const std::string& certificatePath, const std::string& password,
                               const StaticCertificateResources& resources);

} // namespace hvk
