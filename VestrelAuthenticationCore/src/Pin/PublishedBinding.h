#pragma once
// Two-way bindings onto a view model's published properties; they keep the model alive.
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <memory>

namespace hvk::pin {

template <class Model, class T> Binding<T> publishedBinding(const std::shared_ptr<Model>& model, Published<T> Model::*member) {
    return Binding<T>([model, member] { return ((*model).*member).value(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

} // namespace hvk::pin
