// The palette's site object for one tool on it: the tool talks back to its item through it.
#pragma once
#include <windows.h>

#include "hostcom/ref.h"
#include "tc/XrTcToolInterfaces.h"

namespace xrtcplayer {

// A new site for the tool item with this ID. The item is looked up in the catalog manager on
// each call, so a site that outlives its item answers for no item rather than a stale one.
hostcom::ref<IVeloToolSite> make_tool_site(const GUID& itemId);
// From now on the site answers CO_E_OBJNOTCONNECTED to everything but IUnknown: the palette let
// go of the tool, which may still hold the site. Only sites made by make_tool_site are accepted.
void detach_tool_site(IVeloToolSite* site);
// Sites alive in this process (for leak checks).
long live_tool_sites();

}  // namespace xrtcplayer
