/*
 * Turns a mangled C++ type name into readable text, or returns it unchanged when demangling fails.
 */
#include "di/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace hvk {

std::string demangledName(const char* mangled) {
    int status = 0;
    // The demangler allocates with malloc, so the buffer must be released with free.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    if (status != 0 || !readable)
        return mangled;
    return readable.get();
}

} // namespace hvk
