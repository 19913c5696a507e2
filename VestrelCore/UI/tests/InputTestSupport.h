#pragma once
// A screen-owned value with a published property, and a view that observes it: how a form hands
// an input a binding whose writes re-render it.
#include "VestrelCore/Design/FontProvider.h"
#include "di/Container.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <utility>

namespace hvk::fixtures {

template <class T> class InputValue final : public ObservableObject {
public:
    explicit InputValue(T initial)
        : value(this, std::move(initial)) {}
    Published<T> value;
};

template <class T> std::shared_ptr<InputValue<T>> makeInputValue(T initial) {
    return std::make_shared<InputValue<T>>(std::move(initial));
}

template <class T> Binding<T> bindInput(const std::shared_ptr<InputValue<T>>& model) {
    return Binding<T>([model] { return model->value.get(); }, [model](T v) { model->value = std::move(v); });
}

/// Observes `value` and shows `content(binding)`.
template <class T> struct ObservingInput {
    std::shared_ptr<InputValue<T>> value;
    std::function<AnyView(Binding<T>)> content;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(value);
        return content(bindInput(value));
    }
};

inline void ensureFontProvider() {
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
}

} // namespace hvk::fixtures
