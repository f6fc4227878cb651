// Must not build: the shared layer reaching up into the wrappers.
#include "wrappers/light_wrapper.h"
