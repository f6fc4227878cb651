// Builds: the wrappers reach the shared layer and the framework.
#include "lighting/lamp_values.h"
#include "com/object.h"
#include "wrappers/light_wrapper.h"
