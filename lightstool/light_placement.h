// Naming and placing a light made from a lights tool, before it goes into the drawing.
#pragma once
#include "db/lights/XrDbLight.h"

struct light_placement {
    bool has_target = false;  // the tool asks for a target
    bool dropped = false;     // the tool was released in the drawing at `drop_point`
    XrGePoint3d drop_point;   // world
};

// The string number of the name base of a light type (any unknown type takes the distant one's).
unsigned light_name_base(int light_type);

// Gives `light` the next free name of its base, then has the user place it: point, spot and web
// lights through the light jig, others by a direction. False when no name is free or the user
// did not finish; the light is not in a database and stays the caller's.
bool place_light(XrDbLight& light, const light_placement& how);
