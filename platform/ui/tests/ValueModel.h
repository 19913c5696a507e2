#pragma once
// A view model with one published value, and a view that observes it: how a screen hands a
// control a binding whose writes re-render it.
#include "ui/View.h"

#include <functional>
#include <memory>
#include <utility>

namespace hvk::fixtures {

template <class T> class ValueModel final : public ObservableObject {
public:
    explicit ValueModel(T initial)
        : value(this, std::move(initial)) {}
    Published<T> value;
};

template <class T> std::shared_ptr<ValueModel<T>> makeModel(T initial) {
    return std::make_shared<ValueModel<T>>(std::move(initial));
}

template <class T> Binding<T> bind(const std::shared_ptr<ValueModel<T>>& model) {
    return Binding<T>([model] { return model->value.get(); }, [model](T v) { model->value = std::move(v); });
}

/// Observes `model` and shows `content(binding)`.
template <class T> struct Observing {
    std::shared_ptr<ValueModel<T>> model;
    std::function<AnyView(Binding<T>)> content;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        return content(bind(model));
    }
};

} // namespace hvk::fixtures
