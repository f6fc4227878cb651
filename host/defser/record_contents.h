// Which record kinds a property that holds any record (a variant) or a list of records may hold:
// the nesting the records allow.
#pragma once
#include <string>

#include "record_kinds.h"

namespace defser {

// False when `holder`'s property `property` may not hold a `held` record, or has no entry.
bool mayHold(const RecordKind& holder, const std::wstring& property, const RecordKind& held);

}  // namespace defser
