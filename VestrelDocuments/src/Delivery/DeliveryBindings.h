#pragma once
// Bindings of the delivery screens to their models' published values, holding the model weakly.
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <concepts>
#include <memory>

namespace hvk::delivery_bindings {

// The member may be one of a base of the model's type (a loader's error, say).
template <class O, class C, class T>
requires std::derived_from<O, C>
Binding<T> publishedBinding(const std::shared_ptr<O>& owner, Published<T> C::*member) {
    const std::weak_ptr<O> weak = owner;
    return Binding<T>(
        [weak, member]() -> T {
            auto model = weak.lock();
            return model ? ((*model).*member).value() : T{};
        },
                      [weak, member](T value) {
                          if (auto model = weak.lock())
                              (*model).*member = std::move(value);
                      });
}

} // namespace hvk::delivery_bindings
