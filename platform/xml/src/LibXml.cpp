/*
 * Guards libxml2's global setup with a once flag, so concurrent first callers wait for it, and
 * builds prefixed names for the parser callbacks.
 */
#include "LibXml.h"

#include <libxml/parser.h>

#include <mutex>

namespace hvk::xml {

void initialize() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

std::string qualifiedName(const xmlChar* prefix, const xmlChar* name) {
    std::string result;
    if (prefix) {
        result = text(prefix);
        result += ':';
    }
    if (name)
        result += text(name);
    return result;
}

} // namespace hvk::xml
