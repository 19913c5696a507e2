/*
 * Formats a date as its month's key: 5 March 2024 gives "03/24".
 */
#include "VestrelCore/Models/DateGroupable.h"

#include "foundation/DateFormatter.h"

namespace hvk {

std::string monthKey(Date date) {
    DateFormatter formatter;
    formatter.setDateFormat("MM/yy");
    return formatter.string(date);
}

} // namespace hvk
