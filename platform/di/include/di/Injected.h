#pragma once
// Properties that take their value from the container: `Injected` when its owner is made,
// `LazyInjected` at its first use.
#include "di/Container.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

template <class T> class Injected {
public:
    Injected()
        : service_(Container::shared().resolve<T>()) {}
    explicit Injected(std::string_view name)
        : service_(Container::shared().resolve<T>(name)) {}
    explicit Injected(Container& container, ServiceName name = std::nullopt)
        : service_(container.resolve<T>(name)) {}

    T* operator->() const noexcept { return service_.get(); }
    T& operator*() const noexcept { return *service_; }
    const std::shared_ptr<T>& get() const noexcept { return service_; }

private:
    std::shared_ptr<T> service_;
};

/// Resolves at the first access. Like any other member it is not safe to first use from two
/// threads at once.
template <class T> class LazyInjected {
public:
    LazyInjected()
        : container_(&Container::shared()) {}
    explicit LazyInjected(std::string_view name)
        : container_(&Container::shared())
        , name_(std::string(name)) {}
    explicit LazyInjected(Container& container, ServiceName name = std::nullopt)
        : container_(&container)
        , name_(name ? std::optional<std::string>(std::string(*name)) : std::nullopt) {}

    T* operator->() const { return get().get(); }
    T& operator*() const { return *get(); }
    const std::shared_ptr<T>& get() const {
        if (!service_)
            service_ = container_->resolve<T>(name_ ? ServiceName(*name_) : std::nullopt);
        return service_;
    }
    bool isResolved() const noexcept { return service_ != nullptr; }

private:
    Container* container_;
    std::optional<std::string> name_;
    mutable std::shared_ptr<T> service_;
};

} // namespace hvk
