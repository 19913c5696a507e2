#pragma once
// A binding to a published property of a screen's model that holds the model weakly: the
// closures of a screen may outlive its model and then read `whenGone` and write nothing.
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <memory>
#include <utility>

namespace hvk {

template <class Model, class T>
Binding<T> mdmBinding(const std::shared_ptr<Model>& model, Published<T> Model::*member, T whenGone = T{}) {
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
