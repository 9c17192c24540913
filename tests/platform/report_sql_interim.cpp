// The data-access layer's own sources define the out-of-line member of
// Dataset (and so its vtable). Until they are part of the tree, the report
// tests, which only need the Dataset interface, define it here.
#if !__has_include("platform/sql/Dataset.cpp")
#include "platform/sql/Dataset.h"
#include "platform/sql/Errors.h"

namespace platform::sql {
void Dataset::setFieldValue(int, const Value&) { throw DatasetError("Dataset is read-only"); }
}  // namespace platform::sql
#endif
