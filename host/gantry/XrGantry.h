// XrGantry.dll: the graphics bridge library. Its one export, "getGsInternalServicesViaGantry",
// answers the graphics system's internal services, which know a frame for any entity the
// graphics system draws: the fallback when an entity kind has no frame of its own.
#pragma once

class XrDbEntity;
class XrGeMatrix3d;

// The services' virtual operations in slot order (the destructor takes slots 0 and 1).
class XrGsInternalServices {
public:
    virtual ~XrGsInternalServices() = default;
    virtual int version() const = 0;          // 2
    virtual const wchar_t* name() const = 0;  // 3
    // How many frames were asked for (for logs and tests).
    virtual int framesAsked() const = 0;      // 4
    // Slot 5: the entity's frame into `frame`, a transform from the unit box to the entity's
    // bounding box in world coordinates (origin the lower corner, axes its sizes along x, y and
    // z). False, and `frame` untouched, for a null entity or one without extents.
    virtual bool entityFrame(const XrDbEntity* entity, XrGeMatrix3d& frame) = 0;
};

inline constexpr const char* kXrGantryServicesSymbol = "getGsInternalServicesViaGantry";
using XrGantryServicesFn = XrGsInternalServices* (*)();
