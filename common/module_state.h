// The module's own framework state: while a scope is alive, string lookups read the module's
// resources rather than the host's; the caller's state comes back when it ends.
#pragma once
#include "com/com_module.h"
#include "rx/XrRxResourceInstance.h"

class module_state_scope {
public:
    module_state_scope() : resources_(com::com_module::current() ? com::com_module::current()->instance() : nullptr) {}

private:
    XrRxResourceInstance resources_;
};

// The window framework keeps no windows of ours open: it never holds the module.
inline bool framework_can_unload() { return true; }
