// The registered applications of a drawing: the names under which objects may carry extended
// data. Names follow the record-name rules and are compared without case.
#pragma once
#include <string>
#include <vector>

#include "db/objects/XrDbObject.h"

class XrDbDatabase;

class XRDB_API XrDbRegAppTable : public XrDbObject {
public:
    XrDbRegAppTable();
    ~XrDbRegAppTable() override;
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    bool has(const wchar_t* name) const;
    // Open for write; a name there already answers eOk. eInvalidName.
    Xr::ErrorStatus add(const wchar_t* name);
    const std::vector<std::wstring>& names() const { return names_; }

private:
    std::vector<std::wstring> names_;
};

// Registers `appName` in the drawing (opening its table for write); eOk when it was already.
XRDB_API Xr::ErrorStatus xrdbRegApp(XrDbDatabase* db, const wchar_t* appName);
