#pragma once
// Helpers of the model tests: decoding with the app's shared decoder and a filled currency table.
#include "VestrelCore/Models/CurrenciesStore.h"
#include "dispatch/ImmediateScheduler.h"
#include "foundation/ISO8601DateFormatter.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"
#include "reactive/Sources.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk::fixtures {

template <class T> T decoded(std::string_view json) {
    return JSONDecoder::shared().template decode<T>(json);
}

template <class T> std::string encoded(const T& value) {
    return JSONEncoder::shared().encode(value);
}

/// Makes a store filled with `decimals` the shared currency table for the scope's lifetime.
class CurrencyTableScope {
public:
    explicit CurrencyTableScope(CurrenciesStore::CurrencyDecimals decimals)
        : store_(CurrenciesStore::make(ImmediateScheduler::shared())) {
        store_->load(Just(std::move(decimals)));
        override_.emplace(store_);
    }
    CurrenciesStore& store() { return *store_; }

private:
    std::shared_ptr<CurrenciesStore> store_;
    std::optional<CurrenciesStore::SharedOverride> override_;
};

/// The shared table as it is before the first answer: empty.
class EmptyCurrencyTableScope {
public:
    EmptyCurrencyTableScope()
        : store_(CurrenciesStore::make(ImmediateScheduler::shared()))
        , override_(store_) {}

private:
    std::shared_ptr<CurrenciesStore> store_;
    CurrenciesStore::SharedOverride override_;
};

class LocaleScope {
public:
    explicit LocaleScope(const std::string& identifier) { Locale::setCurrent(Locale(identifier)); }
    ~LocaleScope() { Locale::setCurrent(std::nullopt); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
};

class TimeZoneScope {
public:
    explicit TimeZoneScope(const std::string& name) { TimeZone::setCurrent(TimeZone::named(name)); }
    ~TimeZoneScope() { TimeZone::setCurrent(std::nullopt); }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;
};

/// The instant an ISO 8601 text names.
inline Date at(const char* iso) {
    return ISO8601DateFormatter().date(iso).value();
}

} // namespace hvk::fixtures
