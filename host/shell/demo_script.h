// The shell's built-in demo: what the module can do today, run end to end.
#pragma once

namespace shell {

inline constexpr const wchar_t* kDemoScript = LR"(# VodozEZI host shell demo
echo -- the host loads the module as a plug-in
load
modules
echo -- the scene data service is one shared instance
create first VodozEZI.SceneDataService
create second {081C22B0-FAB3-47EF-8EDB-A966D8C51AA6}
same first second
get first MaterialName
get first IsApplyMaterial
get first IsMaterialToolCopied
get first IsInternalAssign
get first IsInternalAssignInSession
echo -- what one client writes, the next reads
set first MaterialName "Brushed Steel"
set first IsInternalAssignInSession true
get second MaterialName
get second IsInternalAssignInSession
echo -- flags are kept exactly as given
set second IsInternalAssign bool:1
get first IsInternalAssign
canunload
release first
release second
canunload
echo -- the host unloads the module
unload
modules
)";

}  // namespace shell
