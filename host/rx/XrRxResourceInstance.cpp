#include "XrRxResourceInstance.h"

namespace {
// The host runs its user interface on one thread; the current library is process-wide state.
HINSTANCE g_current = nullptr;
}  // namespace

HINSTANCE xrrxCurrentResourceInstance() { return g_current; }

XrRxResourceInstance::XrRxResourceInstance(HINSTANCE instance) : previous_(g_current) { g_current = instance; }

XrRxResourceInstance::~XrRxResourceInstance() { g_current = previous_; }
