#pragma once
// What the XML and HTML parsers share of libxml2.
#include <libxml/xmlstring.h>

#include <string>

namespace hvk::xml {

/// Initialises libxml2 once per process, before the first parse on any thread.
void initialize();

inline const char* text(const xmlChar* characters) {
    return reinterpret_cast<const char*>(characters);
}

/// "prefix:name", or "name" without a prefix.
std::string qualifiedName(const xmlChar* prefix, const xmlChar* name);

} // namespace hvk::xml
