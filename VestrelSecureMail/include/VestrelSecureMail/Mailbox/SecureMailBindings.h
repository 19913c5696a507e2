#pragma once
// A binding to a published property of a screen's view model that holds the model weakly: the
// closures of a screen may outlive its model and then read the initial value and write nothing.
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <concepts>
#include <memory>

namespace hvk {

// The member may be one of a base of the model's type (a loader's error, say).
template <class Model, class C, class T>
requires std::derived_from<Model, C>
Binding<T> secureMailBinding(const std::shared_ptr<Model>& model, Published<T> C::*member, T whenGone = T{}) {
    std::weak_ptr<Model> weak = model;
    return Binding<T>(
        [weak, member, whenGone] {
            auto self = weak.lock();
            return self ? ((*self).*member).value() : whenGone;
        },
        [weak, member](T value) {
            if (auto self = weak.lock())
                (*self).*member = std::move(value);
        });
}

} // namespace hvk
