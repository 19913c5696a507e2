/*
 * Serves the app's settings from JSON files in a bundle. An accessor hands a loader to its own
 * holder member, and the loader goes through loadConfiguration and readConfiguration to the file's
 * text. Without text the accessor falls back to a default or an empty result, or stops the program
 * if an address or the pinning list is needed; an oversized or undecodable file stops it at once.
 * The base address override and the timeout are shared by the whole process. MockServerConfig uses
 * the same reader but loads its file on each call.
 */
#include "VestrelCore/Configuration/DefaultConfig.h"

#include "VestrelCore/Configuration/BundleDecoding.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "json/JSONDecoder.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace hvk {

namespace {

// The trailing slash is needed because file names are appended directly.
constexpr std::string_view configurationFolder = "Configuration/";
constexpr std::string_view urlConfig = "url_config";
constexpr std::string_view appConfig = "app_config";
constexpr std::string_view authConfig = "auth_config";
constexpr std::string_view secuchatConfig = "secuchat_config";

std::string fileName(std::string_view folder, std::string_view name) {
    return std::string(folder) + std::string(name) + ".json";
}

/// Only a regular file is read: a folder or a pipe in its place counts as unreadable, and a pipe
/// would otherwise hold the start up for ever.
std::optional<std::string> configurationText(const Bundle& bundle, std::string_view folder,
                                             std::string_view name) {
    const auto path = bundle.path(std::string(folder) + std::string(name), "json");
    std::error_code error;
    // The error overload does not throw, and a path whose state cannot be queried counts as
    // unreadable.
    if (!path || !std::filesystem::is_regular_file(*path, error))
        return std::nullopt;
    // An oversized file stops the program here instead of being reported as absent, which could
    // let a default take its place.
    detail::stopIfOversized(bundle, std::string(folder) + std::string(name));
    return bundle.contents(std::string(folder) + std::string(name), "json");
}

/// Why a configuration file gave no text, for the stop message.
std::string whyUnread(const Bundle& bundle, std::string_view folder, std::string_view name) {
    const auto path = bundle.path(std::string(folder) + std::string(name), "json");
    if (!path)
        return "is missing";
    std::error_code error;
    if (!std::filesystem::is_regular_file(*path, error))
        return "is not a file";
    // Cleared first so that an older error is not blamed on this file; if opening leaves it at 0,
    // the plain message below is used.
    errno = 0;
    std::ifstream file(*path, std::ios::binary);
    if (!file && errno != 0)
        return "cannot be read (" + std::error_code(errno, std::generic_category()).message() + ")";
    return "cannot be read";
}

// Keeps two failures apart: a file without text gives nullopt and leaves the decision to the
// caller, while text that does not decode ends the program.
template <class T>
std::optional<T> readConfiguration(const Bundle& bundle, std::string_view folder, std::string_view name) {
    auto text = configurationText(bundle, folder, name);
    if (!text)
        return std::nullopt;
    try {
        // A decoder with default settings: keys must match exactly.
        return JSONDecoder().decode<T>(*text);
    } catch (const DecodingError& error) {
        fatalError(fileName(folder, name) + " does not decode: " + error.description());
    }
}

// Does not return, so callers may dereference their configuration right after the check that leads
// here.
[[noreturn]] void stopWithout(const Bundle& bundle, std::string_view folder, std::string_view name,
                              std::string_view what) {
    fatalError(fileName(folder, name) + " " + whyUnread(bundle, folder, name) + ", so there is no " +
               std::string(what));
}

[[noreturn]] void stopWithoutAddress(const Bundle& bundle, std::string_view folder, std::string_view name,
                                     std::string_view key) {
    stopWithout(bundle, folder, name, "\"" + std::string(key) + "\" address");
}

} // namespace

DefaultConfig::DefaultConfig()
    : DefaultConfig(Bundle::main()) {}

DefaultConfig::DefaultConfig(Bundle bundle)
    : bundle_(std::move(bundle))
    , resourcePath_{std::string(configurationFolder)} {}

namespace {
// Guards the override below, which belongs to the process and not to one DefaultConfig.
std::mutex baseUrlOverrideMutex;
std::optional<URL> baseUrlOverride;

// Returns a copy made under the lock, so the caller can use it after the lock is released.
std::optional<URL> currentBaseUrlOverride() {
    std::lock_guard lock(baseUrlOverrideMutex);
    return baseUrlOverride;
}
} // namespace

// Passing nullopt removes the override. It is consulted when the loader in integrationLayerApiBase
// runs.
void DefaultConfig::setBaseUrlOverride(std::optional<URL> baseUrl) {
    std::lock_guard lock(baseUrlOverrideMutex);
    baseUrlOverride = std::move(baseUrl);
}

// The results are dropped on purpose: the calls are made for their effect, so that a broken file
// or a missing address stops the program here and not at some later first use.
void DefaultConfig::readAll() const {
    // The optional files first, so a broken one is named before a missing required address.
    environmentId();
    integrationLayerApiBase();
    integrationLayerApiCurrentVersionBase();
    integrationLayerApiVersion2Base();
    eDocumentsBase();
    contovistaBaseUrl();
    urlWhiteList();
    timeout();
    pinning();
    themes();
    shortcutsConfig();
    accountConfig();
    tabsConfig();
    globalMenuConfig();
    inAppRatingConfig();
    cardsConfig();
    zel4FinnovaUrl();
    maxAttachedFilesCount();
    maxAttachedFilesSize();
    tenantId();
    deeplinkScheme();
    enableTerminateContract();
    sessionCookieNames();
    appStoreUrl();
    authBaseUrl();
}

// Created on the first call; the language guarantees that concurrent first calls build just one
// instance.
DefaultConfig& DefaultConfig::shared() {
    static DefaultConfig instance;
    return instance;
}

template <class T> std::optional<T> DefaultConfig::loadConfiguration(std::string_view name) const {
    return readConfiguration<T>(bundle_, resourcePath_.configPath, name);
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here. A new configuration model used elsewhere needs its own line.
template std::optional<EnvConfigModel> DefaultConfig::loadConfiguration(std::string_view) const;
template std::optional<AppConfigModel> DefaultConfig::loadConfiguration(std::string_view) const;
template std::optional<AuthConfigModel> DefaultConfig::loadConfiguration(std::string_view) const;
template std::optional<AccountConfigModel> DefaultConfig::loadConfiguration(std::string_view) const;
template std::optional<CardsConfigModel> DefaultConfig::loadConfiguration(std::string_view) const;
template std::optional<StyleConfigModel> DefaultConfig::loadConfiguration(std::string_view) const;
template std::optional<TabsConfigModel> DefaultConfig::loadConfiguration(std::string_view) const;
template std::optional<ShortcutsConfigModel> DefaultConfig::loadConfiguration(std::string_view) const;
template std::optional<GlobalMenuConfigModel> DefaultConfig::loadConfiguration(std::string_view) const;
template std::optional<InAppRatingConfigModel> DefaultConfig::loadConfiguration(std::string_view) const;
template std::optional<SecuChatConfigModel> DefaultConfig::loadConfiguration(std::string_view) const;

// Asks the bundle itself and not a JSON file. A missing entry gives nullopt.
std::optional<EnvironmentType> DefaultConfig::environmentId() const {
    return environmentId_.get([&]() -> std::optional<EnvironmentType> {
        auto text = bundle_.object("Environment");
        return text ? environmentType(*text) : std::nullopt;
    });
}

URL DefaultConfig::integrationLayerApiBase() const {
    return integrationLayerApiBase_.get([&] {
        // The override wins before url_config is opened, so with one set the base address does not
        // depend on that file.
        if (auto chosen = currentBaseUrlOverride())
            return *chosen;
        auto config = loadConfiguration<EnvConfigModel>(urlConfig);
        if (!config)
            stopWithoutAddress(bundle_, resourcePath_.configPath, urlConfig, "baseUrl");
        return config->baseUrl;
    });
}

URL DefaultConfig::integrationLayerApiCurrentVersionBase() const {
    return integrationLayerApiCurrentVersionBase_.get([&] {
        URL base = integrationLayerApiBase();
        auto config = loadConfiguration<EnvConfigModel>(urlConfig);
        // Without an override a missing file has already stopped the program in the call above.
        // With one, the version falls back to an empty path component.
        return base.appendingPathComponent(config ? config->currentVersion : std::string());
    });
}

URL DefaultConfig::eDocumentsBase() const {
    return eDocumentsBase_.get([&] {
        auto config = loadConfiguration<EnvConfigModel>(urlConfig);
        if (!config)
            stopWithoutAddress(bundle_, resourcePath_.configPath, urlConfig, "eDocumentsHostName");
        return config->eDocumentsHostName;
    });
}

std::int64_t DefaultConfig::eDocumentsDelayTime() const {
    return eDocumentsDelayTime_.get([&]() -> std::int64_t {
        auto config = loadConfiguration<EnvConfigModel>(urlConfig);
        // The 2000 stands in only when there is no file; a file that is present supplies the
        // value.
        return config ? config->eDocumentsDelayTime : 2000;
    });
}

std::int64_t DefaultConfig::eDocumentsMaxTries() const {
    return eDocumentsMaxTries_.get([&]() -> std::int64_t {
        auto config = loadConfiguration<EnvConfigModel>(urlConfig);
        // As with the delay, 3 applies only without a file.
        return config ? config->eDocumentsMaxTries : 3;
    });
}

// The "v2" is fixed here and not taken from url_config, unlike the current version. The base comes
// from the accessor, so an override applies here as well.
URL DefaultConfig::integrationLayerApiVersion2Base() const {
    return integrationLayerApiVersion2Base_.get(
        [&] { return integrationLayerApiBase().appendingPathComponent("v2"); });
}

URL DefaultConfig::contovistaBaseUrl() const {
    return contovistaBaseUrl_.get([&] {
        auto config = loadConfiguration<EnvConfigModel>(urlConfig);
        if (!config)
            stopWithoutAddress(bundle_, resourcePath_.configPath, urlConfig, "contovistaBaseUrl");
        return config->contovistaBaseUrl;
    });
}

std::vector<PinnedDomain> DefaultConfig::pinning() const {
    return pinning_.get([&] {
        // No file is not "no pins": that would let every server with a valid chain through.
        auto config = loadConfiguration<EnvConfigModel>(urlConfig);
        if (!config)
            stopWithout(bundle_, resourcePath_.configPath, urlConfig,
                        "\"pinning\" list to check the servers' keys against");
        return config->pinning;
    });
}

// The optional is passed on as it is, so callers have to handle a missing style file; the
// accessors for shortcuts, accounts, tabs, menu, rating and cards work alike.
std::optional<StyleConfigModel> DefaultConfig::themes() const {
    return themes_.get([&] { return loadConfiguration<StyleConfigModel>("style_config"); });
}

std::optional<ShortcutsConfigModel> DefaultConfig::shortcutsConfig() const {
    return shortcutsConfig_.get([&] { return loadConfiguration<ShortcutsConfigModel>("shortcuts_config"); });
}

std::optional<AccountConfigModel> DefaultConfig::accountConfig() const {
    return accountConfig_.get([&] { return loadConfiguration<AccountConfigModel>("account_config"); });
}

std::optional<TabsConfigModel> DefaultConfig::tabsConfig() const {
    return tabsConfig_.get([&] { return loadConfiguration<TabsConfigModel>("tabs_config"); });
}

std::optional<GlobalMenuConfigModel> DefaultConfig::globalMenuConfig() const {
    return globalMenuConfig_.get(
        [&] { return loadConfiguration<GlobalMenuConfigModel>("global_menu_config"); });
}

std::optional<InAppRatingConfigModel> DefaultConfig::inAppRatingConfig() const {
    return inAppRatingConfig_.get(
        [&] { return loadConfiguration<InAppRatingConfigModel>("in_app_rating_config"); });
}

std::optional<CardsConfigModel> DefaultConfig::cardsConfig() const {
    return cardsConfig_.get([&] { return loadConfiguration<CardsConfigModel>("cards_config"); });
}

bool DefaultConfig::signLater() const {
    return signLater_.get([&] {
        auto config = loadConfiguration<EnvConfigModel>(urlConfig);
        // Without the file signing later is off.
        return config ? config->signLater : false;
    });
}

std::vector<URL> DefaultConfig::urlWhiteList() const {
    return urlWhiteList_.get([&] {
        auto config = loadConfiguration<EnvConfigModel>(urlConfig);
        // Without the file the list is empty, whereas MockServerConfig puts a placeholder address
        // in it.
        return config ? config->urlWhiteList : std::vector<URL>{};
    });
}

URL DefaultConfig::appStoreUrl() const {
    return appStoreUrl_.get([&] {
        auto config = loadConfiguration<AppConfigModel>(appConfig);
        if (!config)
            stopWithoutAddress(bundle_, resourcePath_.configPath, appConfig, "appAppStoreUrl");
        return config->appAppStoreUrl;
    });
}

URL DefaultConfig::authBaseUrl() const {
    return authBaseUrl_.get([&] {
        auto config = loadConfiguration<AuthConfigModel>(authConfig);
        if (!config)
            stopWithoutAddress(bundle_, resourcePath_.configPath, authConfig, "authBaseUrl");
        return config->authBaseUrl;
    });
}

// Empty in two cases that callers cannot tell apart: no app_config, or a file without this value.
std::optional<std::string> DefaultConfig::tenantId() const {
    return tenantId_.get([&]() -> std::optional<std::string> {
        auto config = loadConfiguration<AppConfigModel>(appConfig);
        return config ? config->tenantId : std::nullopt;
    });
}

bool DefaultConfig::enableTerminateContract() const {
    return enableTerminateContract_.get([&] {
        auto config = loadConfiguration<AppConfigModel>(appConfig);
        // True needs the file, the value in it and that value being true; anything less gives
        // false.
        return config && config->enableTerminateContract.value_or(false);
    });
}

std::optional<std::string> DefaultConfig::zel4FinnovaUrl() const {
    return zel4FinnovaUrl_.get([&]() -> std::optional<std::string> {
        auto config = loadConfiguration<SecuChatConfigModel>(secuchatConfig);
        // The wrapping in std::optional gives both arms of the conditional a common type; the two
        // attachment limits below do the same.
        return config ? std::optional(config->zel4FinnovaUrl) : std::nullopt;
    });
}

std::optional<std::int64_t> DefaultConfig::maxAttachedFilesCount() const {
    return maxAttachedFilesCount_.get([&]() -> std::optional<std::int64_t> {
        auto config = loadConfiguration<SecuChatConfigModel>(secuchatConfig);
        return config ? std::optional(config->maxAttachedFilesCount) : std::nullopt;
    });
}

std::optional<std::int64_t> DefaultConfig::maxAttachedFilesSize() const {
    return maxAttachedFilesSize_.get([&]() -> std::optional<std::int64_t> {
        auto config = loadConfiguration<SecuChatConfigModel>(secuchatConfig);
        return config ? std::optional(config->maxAttachedFilesSize) : std::nullopt;
    });
}

std::optional<std::set<std::string>> DefaultConfig::sessionCookieNames() const {
    return sessionCookieNames_.get([&]() -> std::optional<std::set<std::string>> {
        auto config = loadConfiguration<SecuChatConfigModel>(secuchatConfig);
        return config ? config->sessionCookieNames : std::nullopt;
    });
}

std::optional<std::string> DefaultConfig::deeplinkScheme() const {
    return deeplinkScheme_.get([&]() -> std::optional<std::string> {
        auto config = loadConfiguration<AppConfigModel>(appConfig);
        return config ? config->deeplinkScheme : std::nullopt;
    });
}

// Ignores this instance's bundle: the timeout is one value for the process, read from the main
// bundle or set through setDefaultTimeout.
Scheduler::Duration DefaultConfig::timeout() const {
    return defaultTimeout();
}

// The process-wide timeout.

namespace {

// Spent by whichever comes first, the first read or the first write, so the file is consulted at
// most once for the shared value.
std::once_flag timeoutOnce;
// Holds the bare count because the duration is rebuilt on reading; being atomic, it can be read
// and replaced from several threads.
std::atomic<Scheduler::Duration::rep> timeoutNanoseconds{0};

} // namespace

// Reads the file anew on each call and leaves the shared value alone. The number is taken as
// seconds, with 10 when there is no file.
Scheduler::Duration configuredTimeout(const Bundle& bundle) {
    auto config = readConfiguration<EnvConfigModel>(bundle, configurationFolder, urlConfig);
    return std::chrono::seconds(config ? config->timeout : 10);
}

Scheduler::Duration defaultTimeout() {
    // Concurrent first callers wait here until the value is stored, so none of them sees the
    // initial 0.
    std::call_once(timeoutOnce, [] { timeoutNanoseconds.store(configuredTimeout(Bundle::main()).count()); });
    return Scheduler::Duration(timeoutNanoseconds.load());
}

void setDefaultTimeout(Scheduler::Duration value) {
    // A write before the first read wins over the file, so the file is not read at all.
    std::call_once(timeoutOnce, [] {});
    timeoutNanoseconds.store(value.count());
}

// Takes the themes from the shared instance, so styles from a DefaultConfig built on another
// bundle are not seen here.
std::optional<ElementStyle> configuredElementStyle(StyleType type) {
    auto themes = DefaultConfig::shared().themes();
    if (!themes)
        return std::nullopt;
    return elementStyle(*themes, type);
}

// The test configuration.

MockServerConfig::MockServerConfig(std::string path)
    : MockServerConfig(Bundle::main(), std::move(path)) {}

// The path is relative to the bundle's root and carries no ".json", because load passes an empty
// folder and the reader adds the extension.
MockServerConfig::MockServerConfig(Bundle bundle, std::string path)
    : testUrlConfigPath(std::move(path))
    , bundle_(std::move(bundle)) {}

// Nothing is kept between calls, so a file replaced between two calls takes effect at the next
// one.
std::optional<EnvConfigModel> MockServerConfig::load() const {
    return readConfiguration<EnvConfigModel>(bundle_, "", testUrlConfigPath);
}

// Does not look at the process-wide override, so the address comes from the test file alone.
URL MockServerConfig::integrationLayerApiBase() const {
    auto config = load();
    if (!config)
        stopWithoutAddress(bundle_, "", testUrlConfigPath, "baseUrl");
    return config->baseUrl;
}

URL MockServerConfig::integrationLayerApiCurrentVersionBase() const {
    // This call stops the program if the file is missing; the file is then loaded a second time
    // for the version.
    URL base = integrationLayerApiBase();
    auto config = load();
    return base.appendingPathComponent(config ? config->currentVersion : std::string());
}

URL MockServerConfig::integrationLayerApiVersion2Base() const {
    return integrationLayerApiBase().appendingPathComponent("v2");
}

URL MockServerConfig::eDocumentsBase() const {
    auto config = load();
    if (!config)
        stopWithoutAddress(bundle_, "", testUrlConfigPath, "eDocumentsHostName");
    return config->eDocumentsHostName;
}

std::int64_t MockServerConfig::eDocumentsDelayTime() const {
    auto config = load();
    // Same fallbacks as DefaultConfig: 2000 here and 3 tries below.
    return config ? config->eDocumentsDelayTime : 2000;
}

std::int64_t MockServerConfig::eDocumentsMaxTries() const {
    auto config = load();
    return config ? config->eDocumentsMaxTries : 3;
}

URL MockServerConfig::contovistaBaseUrl() const {
    auto config = load();
    if (!config)
        stopWithoutAddress(bundle_, "", testUrlConfigPath, "contovistaBaseUrl");
    return config->contovistaBaseUrl;
}

bool MockServerConfig::signLater() const {
    auto config = load();
    return config ? config->signLater : false;
}

std::vector<URL> MockServerConfig::urlWhiteList() const {
    auto config = load();
    // Without a file the list holds one placeholder address instead of being empty.
    return config ? config->urlWhiteList : std::vector<URL>{placeholderTestBaseUrl()};
}

// The literal has to parse, as the result is dereferenced unchecked. Names under "invalid" are
// reserved and do not resolve, so a request to it reaches no real server.
URL MockServerConfig::placeholderTestBaseUrl() {
    return *URL::parse("https://ebanking.test.invalid/");
}

} // namespace hvk
