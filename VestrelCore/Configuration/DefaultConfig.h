#pragma once
// Read-once access to the configuration files in "Configuration/" of a bundle. Each property reads
// its file the first time it is asked for and keeps the value for the life of the instance; a
// setter replaces the kept value. A missing or unreadable file gives the property's default (an
// address has none, and neither has the list of pinned server keys, so reading those stops the
// program); a file that is present but does not decode stops the program at the first read that
// needs it. Stops name the file and say what is wrong with it.
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Configuration/EnvConfigModel.h"
#include "VestrelCore/Configuration/FeatureConfigModels.h"
#include "VestrelCore/Configuration/RatingAndMailConfigModels.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "foundation/Bundle.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

struct ResourcePath {
    std::string configPath;
};

namespace detail {
/// A value computed on first read (safe when readers arrive together) or written by a setter.
template <class T> class ReadOnce {
public:
    template <class Compute> T get(Compute&& compute) const {
        std::lock_guard lock(mutex_);
        if (!value_)
            value_.emplace(compute());
        return *value_;
    }
    void set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

private:
    mutable std::mutex mutex_;
    mutable std::optional<T> value_;
};
} // namespace detail

class DefaultConfig : public ServerConfig {
public:
    /// Over the app's main bundle; reads nothing yet.
    DefaultConfig();
    /// Over another bundle (tests, other resource folders).
    explicit DefaultConfig(Bundle bundle);
    DefaultConfig(const DefaultConfig&) = delete;
    DefaultConfig& operator=(const DefaultConfig&) = delete;

    /// The shared instance over the main bundle, made once.
    static DefaultConfig& shared();

    /// A back-end chosen when the app starts (`--base-url`), in place of the "baseUrl" of the
    /// server configuration file, for every configuration made afterwards; none: the file's.
    static void setBaseUrlOverride(std::optional<URL> baseUrl);

    /// Reads every configuration file now, so that a broken one stops the app at start, naming
    /// the file and the key; a missing optional file is no error.
    void readAll() const;

    const ResourcePath& resourcePath() const { return resourcePath_; }

    // ServerConfig
    std::optional<EnvironmentType> environmentId() const override;
    URL integrationLayerApiBase() const override;
    URL integrationLayerApiCurrentVersionBase() const override;
    URL eDocumentsBase() const override;
    std::int64_t eDocumentsDelayTime() const override;
    std::int64_t eDocumentsMaxTries() const override;
    URL integrationLayerApiVersion2Base() const override;
    URL contovistaBaseUrl() const override;
    bool signLater() const override;
    std::vector<URL> urlWhiteList() const override;
    /// The current `defaultTimeout()`, the same for every instance.
    Scheduler::Duration timeout() const override;

    /// The "pinning" entries of url_config; stops the program when that file is missing or unreadable.
    std::vector<PinnedDomain> pinning() const;
    std::optional<StyleConfigModel> themes() const;
    std::optional<ShortcutsConfigModel> shortcutsConfig() const;
    std::optional<AccountConfigModel> accountConfig() const;
    std::optional<TabsConfigModel> tabsConfig() const;
    std::optional<GlobalMenuConfigModel> globalMenuConfig() const;
    std::optional<InAppRatingConfigModel> inAppRatingConfig() const;
    std::optional<CardsConfigModel> cardsConfig() const;
    URL appStoreUrl() const;
    URL authBaseUrl() const;
    std::optional<std::string> tenantId() const;
    bool enableTerminateContract() const;
    std::optional<std::string> zel4FinnovaUrl() const;
    std::optional<std::int64_t> maxAttachedFilesCount() const;
    std::optional<std::int64_t> maxAttachedFilesSize() const;
    std::optional<std::set<std::string>> sessionCookieNames() const;
    std::optional<std::string> deeplinkScheme() const;

    void setEnvironmentId(std::optional<EnvironmentType> value) { environmentId_.set(value); }
    void setIntegrationLayerApiBase(URL value) { integrationLayerApiBase_.set(std::move(value)); }
    void setIntegrationLayerApiCurrentVersionBase(URL value) {
        integrationLayerApiCurrentVersionBase_.set(std::move(value));
    }
    void setEDocumentsBase(URL value) { eDocumentsBase_.set(std::move(value)); }
    void setEDocumentsDelayTime(std::int64_t value) { eDocumentsDelayTime_.set(value); }
    void setEDocumentsMaxTries(std::int64_t value) { eDocumentsMaxTries_.set(value); }
    void setIntegrationLayerApiVersion2Base(URL value) {
        integrationLayerApiVersion2Base_.set(std::move(value));
    }
    void setContovistaBaseUrl(URL value) { contovistaBaseUrl_.set(std::move(value)); }
    void setPinning(std::vector<PinnedDomain> value) { pinning_.set(std::move(value)); }
    void setThemes(std::optional<StyleConfigModel> value) { themes_.set(std::move(value)); }
    void setShortcutsConfig(std::optional<ShortcutsConfigModel> value) {
        shortcutsConfig_.set(std::move(value));
    }
    void setAccountConfig(std::optional<AccountConfigModel> value) { accountConfig_.set(std::move(value)); }
    void setTabsConfig(std::optional<TabsConfigModel> value) { tabsConfig_.set(std::move(value)); }
    void setGlobalMenuConfig(std::optional<GlobalMenuConfigModel> value) {
        globalMenuConfig_.set(std::move(value));
    }
    void setInAppRatingConfig(std::optional<InAppRatingConfigModel> value) {
        inAppRatingConfig_.set(std::move(value));
    }
    void setCardsConfig(std::optional<CardsConfigModel> value) { cardsConfig_.set(std::move(value)); }
    void setSignLater(bool value) { signLater_.set(value); }
    void setUrlWhiteList(std::vector<URL> value) { urlWhiteList_.set(std::move(value)); }
    void setAppStoreUrl(URL value) { appStoreUrl_.set(std::move(value)); }
    void setAuthBaseUrl(URL value) { authBaseUrl_.set(std::move(value)); }
    void setTenantId(std::optional<std::string> value) { tenantId_.set(std::move(value)); }
    void setEnableTerminateContract(bool value) { enableTerminateContract_.set(value); }
    void setZel4FinnovaUrl(std::optional<std::string> value) { zel4FinnovaUrl_.set(std::move(value)); }
    void setMaxAttachedFilesCount(std::optional<std::int64_t> value) { maxAttachedFilesCount_.set(value); }
    void setMaxAttachedFilesSize(std::optional<std::int64_t> value) { maxAttachedFilesSize_.set(value); }
    void setSessionCookieNames(std::optional<std::set<std::string>> value) {
        sessionCookieNames_.set(std::move(value));
    }
    void setDeeplinkScheme(std::optional<std::string> value) { deeplinkScheme_.set(std::move(value)); }

    /// Reads "<configPath><name>.json" as `T`: none when the file is missing or unreadable; a file
    /// that does not decode stops the program.
    template <class T> std::optional<T> loadConfiguration(std::string_view name) const;

private:
    Bundle bundle_;
    ResourcePath resourcePath_;
    detail::ReadOnce<std::optional<EnvironmentType>> environmentId_;
    detail::ReadOnce<URL> integrationLayerApiBase_;
    detail::ReadOnce<URL> integrationLayerApiCurrentVersionBase_;
    detail::ReadOnce<URL> eDocumentsBase_;
    detail::ReadOnce<std::int64_t> eDocumentsDelayTime_;
    detail::ReadOnce<std::int64_t> eDocumentsMaxTries_;
    detail::ReadOnce<URL> integrationLayerApiVersion2Base_;
    detail::ReadOnce<URL> contovistaBaseUrl_;
    detail::ReadOnce<std::vector<PinnedDomain>> pinning_;
    detail::ReadOnce<std::optional<StyleConfigModel>> themes_;
    detail::ReadOnce<std::optional<ShortcutsConfigModel>> shortcutsConfig_;
    detail::ReadOnce<std::optional<AccountConfigModel>> accountConfig_;
    detail::ReadOnce<std::optional<TabsConfigModel>> tabsConfig_;
    detail::ReadOnce<std::optional<GlobalMenuConfigModel>> globalMenuConfig_;
    detail::ReadOnce<std::optional<InAppRatingConfigModel>> inAppRatingConfig_;
    detail::ReadOnce<std::optional<CardsConfigModel>> cardsConfig_;
    detail::ReadOnce<bool> signLater_;
    detail::ReadOnce<std::vector<URL>> urlWhiteList_;
    detail::ReadOnce<URL> appStoreUrl_;
    detail::ReadOnce<URL> authBaseUrl_;
    detail::ReadOnce<std::optional<std::string>> tenantId_;
    detail::ReadOnce<bool> enableTerminateContract_;
    detail::ReadOnce<std::optional<std::string>> zel4FinnovaUrl_;
    detail::ReadOnce<std::optional<std::int64_t>> maxAttachedFilesCount_;
    detail::ReadOnce<std::optional<std::int64_t>> maxAttachedFilesSize_;
    detail::ReadOnce<std::optional<std::set<std::string>>> sessionCookieNames_;
    detail::ReadOnce<std::optional<std::string>> deeplinkScheme_;
};

/// The configured style of one kind of element (`DefaultConfig::shared()`); none without style_config.
std::optional<ElementStyle> configuredElementStyle(StyleType type);

/// The server settings under tests, from a file of the url_config format named by `testUrlConfigPath`
/// (without extension), read anew for every answer.
struct MockServerConfig : ServerConfig {
    explicit MockServerConfig(std::string testUrlConfigPath = "Test Resources/test_url_config");
    MockServerConfig(Bundle bundle, std::string testUrlConfigPath);

    std::string testUrlConfigPath;

    URL integrationLayerApiBase() const override;
    URL integrationLayerApiCurrentVersionBase() const override;
    URL integrationLayerApiVersion2Base() const override;
    URL eDocumentsBase() const override;
    std::int64_t eDocumentsDelayTime() const override;
    std::int64_t eDocumentsMaxTries() const override;
    URL contovistaBaseUrl() const override;
    std::optional<EnvironmentType> environmentId() const override { return EnvironmentType::veslTest; }
    Scheduler::Duration timeout() const override { return std::chrono::seconds(10); }
    bool signLater() const override;
    std::vector<URL> urlWhiteList() const override;

    /// What `urlWhiteList` answers without a test file.
    static URL placeholderTestBaseUrl();

private:
    std::optional<EnvConfigModel> load() const;
    Bundle bundle_;
};

} // namespace hvk
