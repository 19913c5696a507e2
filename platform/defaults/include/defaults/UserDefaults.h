#pragma once
// User defaults: the standard domain and named suites, in one SQLite file. Handles are cheap values;
// every handle on one store sees every write at once. Thread-safe.
#include "defaults/PropertyValue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace hvk {

class DefaultsStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file behind all domains.
class DefaultsStore {
public:
    /// Opens (or creates) `defaults.sqlite` in `dataFolder`; a new folder is 0700, the files are 0600.
    /// Throws `DefaultsStoreError`.
    explicit DefaultsStore(const std::filesystem::path& dataFolder);
    ~DefaultsStore();
    DefaultsStore(const DefaultsStore&) = delete;
    DefaultsStore& operator=(const DefaultsStore&) = delete;

    /// `$XDG_DATA_HOME/hvk`, else `~/.local/share/hvk`.
    static std::filesystem::path defaultDataFolder();
    /// The process's store in `defaultDataFolder()`, opened on first use.
    static std::shared_ptr<DefaultsStore> shared();

    /// Values every domain of this store falls back to; kept in memory only.
    void registerDefaults(const PropertyDictionary& defaults);
    PropertyDictionary registeredDefaults() const;

    using ChangeHandler = std::function<void(const std::string& domain, const std::string& key)>;
    /// Called after each committed change, outside the store's lock; the key is empty when a whole
    /// domain was removed. Returns a token for `removeChangeHandler`.
    int addChangeHandler(ChangeHandler handler);
    void removeChangeHandler(int token);

    std::optional<PropertyValue> object(const std::string& domain, const std::string& key) const;
    void set(const std::string& domain, const std::string& key, const PropertyValue& value);
    void remove(const std::string& domain, const std::string& key);
    void removeDomain(const std::string& domain);
    PropertyDictionary dictionary(const std::string& domain) const;

private:
    void notify(const std::string& domain, const std::string& key);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class UserDefaults {
public:
    /// The standard domain of the process's shared store.
    static UserDefaults standard();
    /// The standard domain.
    explicit UserDefaults(std::shared_ptr<DefaultsStore> store);
    /// A named suite; none for an empty name, which would be the standard domain.
    static std::optional<UserDefaults> suite(std::shared_ptr<DefaultsStore> store,
                                             const std::string& suiteName);

    /// Values used when a key holds nothing, in every domain of the store; kept in memory only.
    void register_(const PropertyDictionary& defaults) { store_->registerDefaults(defaults); }

    std::optional<PropertyValue> object(const std::string& key) const;
    /// False when missing; numbers are true when non-zero, texts when "YES"/"true" or a non-zero number.
    bool boolean(const std::string& key) const;
    /// 0 when missing or not a number; doubles are truncated, texts parsed.
    std::int64_t integer(const std::string& key) const;
    double double_(const std::string& key) const;
    /// Texts, and numbers as text; none otherwise.
    std::optional<std::string> string(const std::string& key) const;
    std::optional<Date> date(const std::string& key) const;
    std::optional<Data> data(const std::string& key) const;
    std::optional<PropertyArray> array(const std::string& key) const;
    /// An array of texts only; none when any element is not a text.
    std::optional<std::vector<std::string>> stringArray(const std::string& key) const;
    std::optional<PropertyDictionary> dictionary(const std::string& key) const;

    /// Stores `value` under `key`; none removes the key.
    void set(const std::optional<PropertyValue>& value, const std::string& key);
    void removeObject(const std::string& key);
    /// Removes every key of the named suite ("" for the standard domain).
    void removePersistentDomain(const std::string& domainName);
    /// This domain's keys over the registered values.
    PropertyDictionary dictionaryRepresentation() const;

    const std::string& domainName() const { return domain_; }

private:
    UserDefaults(std::shared_ptr<DefaultsStore> store, std::string domain);
    std::shared_ptr<DefaultsStore> store_;
    std::string domain_;
};

} // namespace hvk
