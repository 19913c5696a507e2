#include "DocumentDeliveryClient.h"

#include "VestrelDocuments/Api/VeslApiDocumentsProtocol.h"
#include "di/Container.h"

namespace hvk::delivery_client {

std::shared_ptr<const VeslApiDocumentsProtocol>
documentsClient(const std::shared_ptr<const VeslApiDocumentsProtocol>& given) {
    if (given)
        return given;
    static const std::shared_ptr<const VeslApiDocumentsProtocol> shared =
        Container::shared().resolve<VeslApiDocumentsProtocol>();
    return shared;
}

} // namespace hvk::delivery_client
