#include "definition_graphs.h"

namespace defser_test {

hostcom::ref<IDispatch> GraphTest::filled(const std::wstring& kind) {
    hostcom::ref<IDispatch> record = create(kind);
    if (record) fillScalars(record.get(), seed_);
    return record;
}

namespace {

const wchar_t* const kProceduralKinds[] = {L"Checker", L"Tile", L"Speckle", L"GradientRamp",
                                            L"Noise", L"Wave", L"NativeTexture"};

}  // namespace

hostcom::ref<IDispatch> GraphTest::physicalMaterial() {
    hostcom::ref<IDispatch> root = filled(L"Material");
    putRecord(root.get(), L"classification", filled(L"Classification").get());
    putRecord(root.get(), L"dataBlock", filled(L"DataBlock").get());

    hostcom::ref<IDispatch> body = filled(L"ArchitecturalMaterial");
    hostcom::ref<IDispatch> appearance = filled(L"Appearance");
    hostcom::ref<IDispatch> shading = filled(L"IntegerValue");
    putRecord(appearance.get(), L"shading", shading.get());
    hostcom::ref<IDispatch> colour = filled(L"ColourValue");
    putRecord(colour.get(), L"value", filled(L"IntegerColour").get());
    putRecord(appearance.get(), L"diffuseColour", colour.get());
    putRecord(body.get(), L"appearance", appearance.get());

    hostcom::ref<IDispatch> physical = filled(L"PhysicalParameters");
    hostcom::ref<IDispatch> fractional = filled(L"ColourValue");
    putRecord(fractional.get(), L"value", filled(L"FractionalColour").get());
    putRecord(physical.get(), L"diffuseColour", fractional.get());
    for (const wchar_t* name : {L"refraction", L"twoSided", L"luminanceMode", L"colourBleed", L"reflectance",
                                L"indirectBump", L"transmittance", L"gloss", L"transparency", L"translucence",
                                L"luminance", L"extra1", L"extra2"})
        putRecord(physical.get(), name, filled(L"FloatValue").get());
    putRecord(body.get(), L"physical", physical.get());

    hostcom::ref<IDispatch> maps = filled(L"MapList");
    hostcom::ref<IDispatch> image = filled(L"ImageFile");
    hostcom::ref<IDispatch> coordinates = filled(L"Coordinates");
    for (const wchar_t* entry : {L"UTransform", L"VTransform", L"Rotation", L"RealWorldUnits"})
        add(coordinates.get(), L"entries", filled(entry).get());
    putRecord(image.get(), L"coordinates", coordinates.get());
    hostcom::ref<IDispatch> bitmap = filled(L"Bitmap");
    putRecord(bitmap.get(), L"file", filled(L"File").get());
    putRecord(bitmap.get(), L"output", filled(L"Output").get());
    putRecord(image.get(), L"bitmap", bitmap.get());
    hostcom::ref<IDispatch> imageEntry = filled(L"TextureEntry");
    putRecord(imageEntry.get(), L"texture", image.get());
    add(maps.get(), L"textures", imageEntry.get());

    for (const wchar_t* kind : kProceduralKinds) {
        hostcom::ref<IDispatch> texture = filled(kind);
        for (const wchar_t* valueKind : {L"FloatValue", L"IntegerValue", L"BooleanValue", L"ColourValue"}) {
            hostcom::ref<IDispatch> parameter = filled(L"Parameter");
            hostcom::ref<IDispatch> value = filled(valueKind);
            if (std::wstring(valueKind) == L"ColourValue") putRecord(value.get(), L"value", filled(L"IntegerColour").get());
            putRecord(parameter.get(), L"value", value.get());
            add(texture.get(), L"parameters", parameter.get());
        }
        hostcom::ref<IDispatch> coords = filled(L"Coordinates");
        add(coords.get(), L"entries", filled(L"Rotation").get());
        putRecord(texture.get(), L"coordinates", coords.get());
        add(texture.get(), L"subTextures", filled(L"SubTexture").get());
        if (std::wstring(kind) == L"GradientRamp") {
            for (int k = 0; k < 2; ++k) {
                hostcom::ref<IDispatch> key = filled(L"GradientKey");
                hostcom::ref<IDispatch> colour = filled(L"ColourValue");
                putRecord(colour.get(), L"value", filled(L"FractionalColour").get());
                putRecord(key.get(), L"colour", colour.get());
                add(key.get(), L"flags", filled(L"BooleanValue").get());
                add(key.get(), L"flags", filled(L"BooleanValue").get());
                add(texture.get(), L"keys", key.get());
            }
        }
        hostcom::ref<IDispatch> entry = filled(L"TextureEntry");
        putRecord(entry.get(), L"texture", texture.get());
        add(maps.get(), L"textures", entry.get());
    }
    add(maps.get(), L"slots", filled(L"MapSlot").get());
    add(maps.get(), L"slots", filled(L"MapSlot").get());
    putRecord(body.get(), L"maps", maps.get());
    putRecord(root.get(), L"body", body.get());
    return root;
}

hostcom::ref<IDispatch> GraphTest::shaderMaterial(int kind) {
    hostcom::ref<IDispatch> root = filled(L"Material");
    putRecord(root.get(), L"classification", filled(L"Classification").get());
    hostcom::ref<IDispatch> body = filled(L"StandardMtl");
    hostcom::ref<IDispatch> shader = filled(L"Shader" + std::to_wstring(kind));
    hostcom::ref<IDispatch> basic = filled(L"BasicParameters");
    for (const wchar_t* name : {L"ambient", L"diffuse", L"specular"}) {
        hostcom::ref<IDispatch> colour = filled(L"ColourValue");
        putRecord(colour.get(), L"value", filled(L"FractionalColour").get());
        putRecord(basic.get(), name, colour.get());
    }
    for (const wchar_t* name : {L"gloss", L"opacity", L"selfIllumination"})
        putRecord(basic.get(), name, filled(L"FloatValue").get());
    putRecord(shader.get(), L"basic", basic.get());
    putRecord(shader.get(), L"extended", filled(L"ExtendedParameters").get());
    hostcom::ref<IDispatch> maps = filled(L"MapList");
    add(maps.get(), L"slots", filled(L"MapSlot").get());
    // The deepest path the records allow: a colour parameter of a procedural map of a shader.
    hostcom::ref<IDispatch> checker = filled(L"Checker");
    hostcom::ref<IDispatch> parameter = filled(L"Parameter");
    hostcom::ref<IDispatch> colour = filled(L"ColourValue");
    putRecord(colour.get(), L"value", filled(L"IntegerColour").get());
    putRecord(parameter.get(), L"value", colour.get());
    add(checker.get(), L"parameters", parameter.get());
    hostcom::ref<IDispatch> entry = filled(L"TextureEntry");
    putRecord(entry.get(), L"texture", checker.get());
    add(maps.get(), L"textures", entry.get());
    putRecord(shader.get(), L"maps", maps.get());
    putRecord(body.get(), L"shader", shader.get());
    putRecord(root.get(), L"body", body.get());
    return root;
}

}  // namespace defser_test
