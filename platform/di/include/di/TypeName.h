#pragma once
// Readable type names for the container's messages.
#include <string>
#include <typeinfo>

namespace hvk {

/// The demangled name of a type as the compiler spells it ("hvk::ServerConfig").
std::string demangledName(const char* mangled);

template <class T> std::string typeName() {
    return demangledName(typeid(T).name());
}

} // namespace hvk
