/*
 * Keeps byte resources in memory under unguessed-at-compile-time token paths, up to a total size,
 * for as long as their Registration lives. add stores a resource and hands out the Registration;
 * find looks it up by path; resetting or destroying the Registration removes it. The registry owns
 * State, and registrations refer to it weakly, so they may outlive the registry. One mutex guards
 * the map, the byte total and the base address.
 */
#include "shell/ServedResources.h"

#include "Token.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace hvk {

struct ServedResources::State {
    explicit State(std::size_t limit)
        : maxTotalBytes(limit) {}

    const std::size_t maxTotalBytes;
    mutable std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const ServedResource>> resources;
    std::size_t totalBytes = 0;
    std::string baseAddress;

    // Takes the mutex itself, so it must not be called with the mutex held.
    void remove(const std::string& path) {
        std::lock_guard lock(mutex);
        auto found = resources.find(path);
        if (found == resources.end())
            return;
        totalBytes -= found->second->bytes.size();
        resources.erase(found);
    }
};

ServedResources& ServedResources::shared() {
    static ServedResources registry;
    return registry;
}

ServedResources::ServedResources(std::size_t maxTotalBytes)
    : state_(std::make_shared<State>(maxTotalBytes)) {}

ServedResources::~ServedResources() = default;

ServedResources::Registration ServedResources::add(ServedResource resource) {
    const auto size = resource.bytes.size();
    auto path = std::string(pathPrefix) + shell::makeToken();
    std::lock_guard lock(state_->mutex);
    // `totalBytes` never exceeds the maximum, so this subtraction cannot wrap, as adding `size` to
    // the total could. With 70 of 100 bytes used, 30 more fit and 31 give an empty Registration.
    if (size > state_->maxTotalBytes - state_->totalBytes)
        return {};
    state_->totalBytes += size;
    state_->resources.emplace(path, std::make_shared<const ServedResource>(std::move(resource)));
    return Registration(state_, std::move(path));
}

// The caller shares ownership, so a resource found here stays readable even when its registration
// is reset meanwhile.
std::shared_ptr<const ServedResource> ServedResources::find(std::string_view path) const {
    std::lock_guard lock(state_->mutex);
    auto found = state_->resources.find(std::string(path));
    return found == state_->resources.end() ? nullptr : found->second;
}

void ServedResources::setBaseAddress(std::string address) {
    std::lock_guard lock(state_->mutex);
    state_->baseAddress = std::move(address);
}

std::string ServedResources::baseAddress() const {
    std::lock_guard lock(state_->mutex);
    return state_->baseAddress;
}

std::size_t ServedResources::count() const {
    std::lock_guard lock(state_->mutex);
    return state_->resources.size();
}

std::size_t ServedResources::totalBytes() const {
    std::lock_guard lock(state_->mutex);
    return state_->totalBytes;
}

// Emptying the other path leaves the moved-from registration nothing to remove when it is
// destroyed.
ServedResources::Registration::Registration(Registration&& other) noexcept
    : state_(std::move(other.state_))
    , path_(std::exchange(other.path_, {})) {}

ServedResources::Registration& ServedResources::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        reset();
        state_ = std::move(other.state_);
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

ServedResources::Registration::~Registration() {
    reset();
}

// The base address is read at each call, so a later setBaseAddress shows in the URLs of existing
// registrations. Once the registry is gone only the path is returned.
std::string ServedResources::Registration::url() const {
    auto state = state_.lock();
    if (!state || path_.empty())
        return path_;
    std::lock_guard lock(state->mutex);
    return state->baseAddress + path_;
}

void ServedResources::Registration::reset() {
    if (auto state = state_.lock(); state && !path_.empty())
        state->remove(path_);
    state_.reset();
    path_.clear();
}

} // namespace hvk
