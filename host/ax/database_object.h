// The automation object of a drawing's database (IVeloDatabase): one per database at a time.
#pragma once
#include <windows.h>

class XrDbDatabase;

namespace xrax {
// The database's object (the existing one, or a new one) asked for `iid`.
HRESULT databaseObject(XrDbDatabase* db, REFIID iid, void** out);
// The database is going: its object, if any, answers failures from now on.
void forgetDatabaseObject(const XrDbDatabase* db);
}  // namespace xrax
