#include "XrGantry.h"

#include "db/objects/XrDbObject.h"

namespace {

class Services final : public XrGsInternalServices {
public:
    int version() const override { return 1; }
    const wchar_t* name() const override { return L"XrGantry"; }
    int framesAsked() const override { return asked_; }
    // The count rises before the null check, so failed requests count too. An exception thrown
    // while reading the extents becomes a plain false.
    bool entityFrame(const XrDbEntity* entity, XrGeMatrix3d& frame) override {
        ++asked_;
        if (!entity) return false;
        XrGePoint3d lo, hi;
        try {
            if (entity->getGeomExtents(lo, hi) != Xr::eOk) return false;
        } catch (...) {
            return false;
        }
        // Corners (1, 2, 0) and (4, 6, 0) give axis lengths 3, 4 and 0; such a flat box makes a
        // transform without an inverse.
        frame = XrGeMatrix3d::alignCoordSys(lo, XrGeVector3d(hi.x - lo.x, 0, 0), XrGeVector3d(0, hi.y - lo.y, 0),
                                            XrGeVector3d(0, 0, hi.z - lo.z));
        return true;
    }

private:
    int asked_ = 0;
};

}  // namespace

// One services object for the life of the process.
extern "C" __declspec(dllexport) XrGsInternalServices* getGsInternalServicesViaGantry() {
    static Services services;
    return &services;
}
