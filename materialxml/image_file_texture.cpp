/*
 * Converts an image file texture and its mapper to and from an ImageFile record. The file name,
 * the transform flag and the crop setting sit in the record's bitmap, while placement goes through
 * the coordinates helpers in the material's units. Import gathers everything before it touches the
 * map; export builds a record and fills in parts that initialisation left out.
 */
#include "image_file_texture.h"

#include <string>

#include "map_coordinates.h"

namespace mxml {
namespace {

// The one crop value import acts on; export writes it or 0.
constexpr long kCropped = 1;

// The bitmap's record of the property; made here when the record's initialisation left none.
template <class R>
com::com_ptr<R> bitmap_part(IXrDefBitmap* bitmap, HRESULT (STDMETHODCALLTYPE IXrDefBitmap::*get)(R**),
                           HRESULT (STDMETHODCALLTYPE IXrDefBitmap::*putref)(R*), IXrDefinitionSerializer* serializer,
                           const wchar_t* kind) {
    // The getter and setter passed must belong to the same property, or a new record would be set
    // in one place and looked for in another. A record already present is kept with its other
    // values.
    com::com_ptr<R> record;
    check<IXrDefBitmap>((bitmap->*get)(record.put()));
    if (!record) {
        record = make_record<R>(serializer, kind);
        check<IXrDefBitmap>((bitmap->*putref)(record.get()));
    }
    return record;
}

}  // namespace

void import_image_file(IXrDefImageFile* record, int material_units, XrGiMaterialMap& map) {
    com::com_ptr<IXrDefBitmap> bitmap;
    check<IXrDefImageFile>(record->get_bitmap(bitmap.put()));
    std::wstring name;
    VARIANT_BOOL transform = VARIANT_FALSE;
    long crop = 0;
    // Without a bitmap the name stays empty, with no transform and no cropping, and the map still
    // becomes a file map.
    if (bitmap) {
        com::com_ptr<IXrDefFile> file;
        check<IXrDefBitmap>(bitmap->get_file(file.put()));
        if (file) {
            com::unique_bstr text;
            check<IXrDefFile>(file->get_fileName(text.put()));
            name = com::bstr_view(text.get());
        }
        check<IXrDefBitmap>(bitmap->get_transformFlag(&transform));
        com::com_ptr<IXrDefOutput> output;
        check<IXrDefBitmap>(bitmap->get_output(output.put()));
        if (output) check<IXrDefOutput>(output->get_crop(&crop));
    }

    // Works on a copy that starts from the map's present mapper, so settings not assigned below
    // are carried over.
    XrGiMapper mapper = map.mapper();
    // Tiling is the starting value and has to be set before the coordinates are applied, or it
    // would overwrite any tiling they set.
    mapper.setUTiling(XrGiMapper::kTile);
    mapper.setVTiling(XrGiMapper::kTile);
    com::unique_variant holder;
    check<IXrDefImageFile>(record->get_coordinates(holder.put()));
    if (auto coordinates = record_in<IXrDefCoordinates>(*holder.get()))
        apply_coordinates(coordinates.get(), material_units, mapper);
    // Comes after the coordinates so that cropping wins over their tiling, in both directions.
    if (crop == kCropped) {
        mapper.setUTiling(XrGiMapper::kCrop);
        mapper.setVTiling(XrGiMapper::kCrop);
    }
    mapper.setAutoTransform(transform != VARIANT_FALSE ? XrGiMapper::kObject : XrGiMapper::kNone);

    // Only a complete conversion changes the map.
    const XrGiImageFileTexture texture(name.c_str());
    map.setSource(XrGiMaterialMap::kFile);
    map.setTexture(&texture);
    map.setMapper(mapper);
}

com::com_ptr<IXrDefImageFile> export_image_file(const XrGiMaterialMap& map, IXrDefinitionSerializer* serializer,
                                              int material_units) {
    const XrGiMaterialTexture* texture = map.texture();
    // The kind is tested before the static_cast below, which checks nothing itself. Null tells the
    // caller that the map holds no image file.
    if (!texture || texture->kind() != XrGiMaterialTexture::kImageFile) return {};
    const auto& image = static_cast<const XrGiImageFileTexture&>(*texture);
    const XrGiMapper& mapper = map.mapper();

    auto record = make_record<IXrDefImageFile>(serializer, L"ImageFile");
    check<IXrDefImageFile>(record->initialize());
    com::com_ptr<IXrDefBitmap> bitmap;
    check<IXrDefImageFile>(record->get_bitmap(bitmap.put()));
    if (!bitmap) {
        bitmap = make_record<IXrDefBitmap>(serializer, L"Bitmap");
        check<IXrDefImageFile>(record->putref_bitmap(bitmap.get()));
    }
    auto file = bitmap_part(bitmap.get(), &IXrDefBitmap::get_file, &IXrDefBitmap::putref_file, serializer, L"File");
    auto name = com::make_bstr(image.sourceFileName());
    check<IXrDefFile>(file->put_fileName(name.get()));

    auto coordinates = coordinates_record(serializer, mapper, material_units);
    // A borrowed pointer: `coordinates` keeps the record alive during the call.
    VARIANT holder = dispatch_variant(coordinates.get());
    check<IXrDefImageFile>(record->putref_coordinates(holder));

    // Only kObject is written as true; any other transform setting comes back from import as
    // kNone.
    check<IXrDefBitmap>(
        bitmap->put_transformFlag(mapper.autoTransform() == XrGiMapper::kObject ? VARIANT_TRUE : VARIANT_FALSE));
    auto output =
        bitmap_part(bitmap.get(), &IXrDefBitmap::get_output, &IXrDefBitmap::putref_output, serializer, L"Output");
    // The record has one crop value for both directions, so cropping in U with tiling in V is
    // written as 0.
    const bool cropped = mapper.uTiling() == XrGiMapper::kCrop && mapper.vTiling() == XrGiMapper::kCrop;
    check<IXrDefOutput>(output->put_crop(cropped ? kCropped : 0));
    return record;
}

}  // namespace mxml
