// Placeholders until the texture conversions land.
#include "image_search.h"
#include "map_coordinates.h"
#include "procedural_textures.h"

namespace mxml {

// The argument is ignored: any unit gives the neutral factor, so a length multiplied by it keeps
// its value.
double unitsFactor(int) { return 1.0; }
void applyCoordinates(IXrDefCoordinates*, int, XrGiMapper&) { throw record_error(E_NOTIMPL, __uuidof(IXrDefCoordinates), std::source_location::current()); }
com::com_ptr<IXrDefCoordinates> coordinatesRecord(IXrDefinitionSerializer*, const XrGiMapper&, int) { throw record_error(E_NOTIMPL, __uuidof(IXrDefCoordinates), std::source_location::current()); }
// Answers false and leaves the caller's path string as it was.
bool resolveImageFile(std::wstring&) { return false; }
// Throws before using an argument, so neither the map nor the flag changes.
void importProcedural(IXrDefProcedural*, const TextureScope&, XrGiMaterialMap&, bool&) { throw record_error(E_NOTIMPL, __uuidof(IXrDefProcedural), std::source_location::current()); }
// Fails by exception; a null record would instead mean that the map is to be skipped.
com::com_ptr<IXrDefProcedural> exportProcedural(const XrGiMaterialMap&, const TextureScope&) { throw record_error(E_NOTIMPL, __uuidof(IXrDefProcedural), std::source_location::current()); }

}  // namespace mxml
