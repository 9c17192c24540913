#include "platform/sql/Errors.h"

#include <algorithm>

namespace platform::sql {

bool DatabaseError::hasCode(long code) const {
    return statusCode_ == code || std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

}  // namespace platform::sql
