// The current resource library of the host: string lookups read from it. A scoped
// XrRxResourceInstance makes a library current and restores the previous one on destruction.
#pragma once
#include <windows.h>
#include "xrrx_api.h"

XRRX_API HINSTANCE xrrxCurrentResourceInstance();

class XRRX_API XrRxResourceInstance {
public:
    explicit XrRxResourceInstance(HINSTANCE instance);
    ~XrRxResourceInstance();
    XrRxResourceInstance(const XrRxResourceInstance&) = delete;
    XrRxResourceInstance& operator=(const XrRxResourceInstance&) = delete;

private:
    HINSTANCE previous_;
};
