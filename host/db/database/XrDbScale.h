// A scale of the drawing's scale list: a name ("1:2") and how many paper units stand for how
// many drawing units.
#pragma once
#include <string>

#include "db/objects/XrDbObject.h"

class XRDB_API XrDbScale : public XrDbObject {
public:
    XrDbScale();
    ~XrDbScale() override;
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    const std::wstring& scaleName() const { return name_; }
    Xr::ErrorStatus setScaleName(const wchar_t* name);
    double paperUnits() const { return paper_; }
    double drawingUnits() const { return drawing_; }
    // Both positive and finite (eInvalidInput).
    Xr::ErrorStatus setUnits(double paperUnits, double drawingUnits);
    // One paper unit for one drawing unit: the scale leaves sizes as they are.
    bool isUnitScale() const { return paper_ == drawing_; }

private:
    std::wstring name_;
    double paper_ = 1.0;
    double drawing_ = 1.0;
};
