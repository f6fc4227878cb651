// Value records, colours, map lists with their texture entries and slots, image files and their
// coordinates.
#include "record.h"
#include "record_factories.h"

namespace defser {
namespace {

// The number after each property name is the slot its value is stored under, as has(1) and
// putVariant(1, ...) in ImageFile show. Numbers must therefore be unique within a class.
class FloatValue : public Record<IXrDefFloatValue> {
public:
    XR_FLOAT(value, 1)
};
class IntegerValue : public Record<IXrDefIntegerValue> {
public:
    XR_LONG(value, 1)
};
class BooleanValue : public Record<IXrDefBooleanValue> {
public:
    XR_BOOL(value, 1)
};
// The value is a VARIANT, so the declaration does not tie a holder to one colour interface, unlike
// the record slots that name theirs.
class ColourHolder : public Record<IXrDefColourHolder> {
public:
    XR_VARIANT(value, 1)
};
class IntegerColour : public Record<IXrDefIntegerColour> {
public:
    XR_LONG(red, 1)
    XR_LONG(green, 2)
    XR_LONG(blue, 3)
    XR_BOOL(useObjectColour, 4)
};
// Has the same four slots as IntegerColour, with the channels as floats instead of longs. Code
// that handles both must pick the value type by interface.
class FractionalColour : public Record<IXrDefFractionalColour> {
public:
    XR_FLOAT(red, 1)
    XR_FLOAT(green, 2)
    XR_FLOAT(blue, 3)
    XR_BOOL(useObjectColour, 4)
};

class MapList : public Record<IXrDefMapList> {
public:
    XR_LIST(textures, 1)
    XR_LIST(slots, 2)
};
class TextureEntry : public Record<IXrDefTextureEntry> {
public:
    XR_TEXT(identifier, 1)
    XR_TEXT(name, 2)
    XR_VARIANT(texture, 3)
};
// The texture is named by text here, whereas TextureEntry has a slot for the texture value itself.
class MapSlot : public Record<IXrDefMapSlot> {
public:
    XR_LONG(channel, 1)
    XR_TEXT(name, 2)
    XR_TEXT(textureReference, 3)
    XR_SHORT(amount, 4)
    XR_BOOL(enabled, 5)
    // A new slot feeds its channel until told otherwise.
    HRESULT STDMETHODCALLTYPE initialize() override { return put_enabled(VARIANT_TRUE); }
};

class File : public Record<IXrDefFile> {
public:
    XR_TEXT(fileName, 1)
};
class Output : public Record<IXrDefOutput> {
public:
    XR_LONG(crop, 1)
};
// Both record slots start without help from this class; ImageFile::initialize creates the file and
// output records and attaches them. It leaves transformFlag alone.
class Bitmap : public Record<IXrDefBitmap> {
public:
    XR_RECORD(file, 1, IXrDefFile)
    XR_BOOL(transformFlag, 2)
    XR_RECORD(output, 3, IXrDefOutput)
};
class Coordinates : public Record<IXrDefCoordinates> {
public:
    XR_LIST(entries, 1)
};
class UTransform : public Record<IXrDefUTransform> {
public:
    XR_FLOAT(offset, 1)
    XR_FLOAT(scale, 2)
    XR_LONG(tiling, 3)
    XR_FLOAT(third, 4)
};
// Slot for slot the same as UTransform; the interface is what tells the two directions apart, so a
// change to one layout usually belongs in the other too.
class VTransform : public Record<IXrDefVTransform> {
public:
    XR_FLOAT(offset, 1)
    XR_FLOAT(scale, 2)
    XR_LONG(tiling, 3)
    XR_FLOAT(third, 4)
};
class Rotation : public Record<IXrDefRotation> {
public:
    XR_FLOAT(angle1, 1)
    XR_FLOAT(angle2, 2)
    XR_FLOAT(angle3, 3)
};
class RealWorldUnits : public Record<IXrDefRealWorldUnits> {
public:
    XR_LONG(realWorld, 1)
};

// A record made by `make`, handed out as I.
template <class I>
HRESULT created(factories::factory make, hostcom::ref<I>& out) {
    // The factories return IDispatch, so the typed interface has to be queried for. The local
    // reference is released on return and out keeps its own.
    hostcom::ref<IDispatch> record;
    HRESULT hr = make(record.put());
    if (SUCCEEDED(hr)) out = record.query<I>();
    return FAILED(hr) ? hr : out ? S_OK : E_NOINTERFACE;
}

class ImageFile : public Record<IXrDefImageFile> {
public:
    XR_VARIANT(coordinates, 1)
    XR_RECORD(bitmap, 2, IXrDefBitmap)
    // Coordinates and a bitmap with its file and output records.
    HRESULT STDMETHODCALLTYPE initialize() override {
        // Each half is created just when its slot is empty, so values set earlier survive and a
        // repeated call adds nothing.
        if (!has(1)) {
            hostcom::ref<IDispatch> coords;
            HRESULT hr = factories::coordinates(coords.put());
            if (FAILED(hr)) return hr;
            // v borrows the pointer held by coords and must not be cleared, since coords releases
            // that reference itself at the end of the block.
            VARIANT v;
            V_VT(&v) = VT_DISPATCH;
            V_DISPATCH(&v) = coords.get();
            hr = putVariant(1, L"coordinates", v);
            if (FAILED(hr)) return hr;
        }
        // A bitmap already in place is taken as it stands: its file and output records are not
        // looked at.
        if (has(2)) return S_OK;
        hostcom::ref<IXrDefBitmap> bitmap;
        hostcom::ref<IXrDefFile> file;
        hostcom::ref<IXrDefOutput> output;
        // The bitmap is completed before it is attached. If a step fails, slot 2 stays empty and a
        // later call builds the bitmap afresh, while the coordinates stored above remain and are
        // skipped.
        HRESULT hr = created(factories::bitmap, bitmap);
        if (SUCCEEDED(hr)) hr = created(factories::file, file);
        if (SUCCEEDED(hr)) hr = created(factories::output, output);
        if (SUCCEEDED(hr)) hr = bitmap->putref_file(file.get());
        if (SUCCEEDED(hr)) hr = bitmap->putref_output(output.get());
        if (SUCCEEDED(hr)) hr = putref_bitmap(bitmap.get());
        return hr;
    }
};

}  // namespace

namespace factories {

// The record classes sit in an unnamed namespace, so code elsewhere creates them through these
// functions. Each has the same signature, which lets it be passed as a factories::factory, as
// created does with bitmap, file and output.
HRESULT floatValue(IDispatch** out) { return makeRecord<FloatValue>(out); }
HRESULT integerValue(IDispatch** out) { return makeRecord<IntegerValue>(out); }
HRESULT booleanValue(IDispatch** out) { return makeRecord<BooleanValue>(out); }
HRESULT colourHolder(IDispatch** out) { return makeRecord<ColourHolder>(out); }
HRESULT integerColour(IDispatch** out) { return makeRecord<IntegerColour>(out); }
HRESULT fractionalColour(IDispatch** out) { return makeRecord<FractionalColour>(out); }
HRESULT mapList(IDispatch** out) { return makeRecord<MapList>(out); }
HRESULT textureEntry(IDispatch** out) { return makeRecord<TextureEntry>(out); }
HRESULT mapSlot(IDispatch** out) { return makeRecord<MapSlot>(out); }
HRESULT imageFile(IDispatch** out) { return makeRecord<ImageFile>(out); }
HRESULT bitmap(IDispatch** out) { return makeRecord<Bitmap>(out); }
HRESULT file(IDispatch** out) { return makeRecord<File>(out); }
HRESULT output(IDispatch** out) { return makeRecord<Output>(out); }
HRESULT coordinates(IDispatch** out) { return makeRecord<Coordinates>(out); }
HRESULT uTransform(IDispatch** out) { return makeRecord<UTransform>(out); }
HRESULT vTransform(IDispatch** out) { return makeRecord<VTransform>(out); }
HRESULT rotation(IDispatch** out) { return makeRecord<Rotation>(out); }
HRESULT realWorldUnits(IDispatch** out) { return makeRecord<RealWorldUnits>(out); }

}  // namespace factories
}  // namespace defser
