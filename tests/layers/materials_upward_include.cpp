// Must not build: the material layer reaching up into the tools.
#include "tools/material_tool.h"
