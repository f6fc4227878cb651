// The material tool's release over the drawing: its material applied at once to what lies under
// the release point (x, y in pixels of the drawing's view), to whole objects, or with Ctrl held
// to the one face under the point, each with a mapper fitted to the object's shape. A material
// of that name is expected in the drawing; without it the drawing's current material is used.
#pragma once

void applyMaterialAtPoint(const wchar_t* materialName, short x, short y);
