#pragma once
// `newShared<T, Owner>(args...)`: a new `T` owned by a `std::shared_ptr<Owner>`, `Owner` being `T`
// or a base of it that deletes through its virtual destructor. Unlike `std::make_shared<T>`, whose
// in-place control block is a class of its own for every `T`, the block here is one per `Owner`:
// every operator of every chain is a type of its own, and their make_shared blocks were about half
// of a feature's compile time. The object and its block are two allocations instead of one.
#include <memory>
#include <type_traits>
#include <utility>

namespace hvk::detail {

template <class T, class Owner = T, class... Args> std::shared_ptr<Owner> newShared(Args&&... args) {
    static_assert(std::is_same_v<std::remove_cv_t<T>, std::remove_cv_t<Owner>> ||
                      (std::is_base_of_v<Owner, T> && std::has_virtual_destructor_v<Owner>),
                  "the owner must be the type itself or a base that deletes it through a virtual destructor");
    return std::shared_ptr<Owner>(static_cast<Owner*>(new T(std::forward<Args>(args)...)));
}

} // namespace hvk::detail
