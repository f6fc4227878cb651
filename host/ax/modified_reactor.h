// The database reactor of the automation layer: a change to an object that has a COM wrapper
// is passed to the wrapper (IVeloBaseObject operation 6), which tells its event sinks.
#pragma once

namespace xrax {
void installModifiedReactor();
void removeModifiedReactor();
}  // namespace xrax
