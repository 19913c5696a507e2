#pragma once
// The documents client the delivery screens send through: the one a test gives, else the
// container's, resolved once per process on first use.
#include <memory>

namespace hvk {

struct VeslApiDocumentsProtocol;

namespace delivery_client {

std::shared_ptr<const VeslApiDocumentsProtocol>
documentsClient(const std::shared_ptr<const VeslApiDocumentsProtocol>& given);

} // namespace delivery_client

} // namespace hvk
