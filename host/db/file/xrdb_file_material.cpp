// Materials in drawing files: every field, the channels with their maps, and both data blocks.
#include <memory>
#include <string>

#include "db/materials/XrDbMaterial.h"
#include "xrdb_file_gi.h"
#include "xrdb_file_kinds.h"

namespace {

// Turns a setter's status into a bool for the && chain in readMaterialFields.
bool isOk(Xr::ErrorStatus es) { return es == Xr::eOk; }

// The flag is kept apart from the count because a block can be present and still have no bytes.
void writeBlob(XrDbFileWriter& out, const XrDbMaterial::Blob& blob) {
    out.boolean(blob.present);
    out.u32(static_cast<std::uint32_t>(blob.bytes.size()));
    out.bytes(blob.bytes);
}

// The count is checked against the bytes left before the buffer is sized, so a false count cannot
// ask for more memory than the data could fill. The loop ignores single results; in.ok() at the
// end tells whether all reads went well.
bool readBlob(XrDbFileReader& in, XrDbMaterial::Blob& blob) {
    std::uint32_t n;
    if (!in.boolean(blob.present) || !in.u32(n) || n > in.left()) return false;
    blob.bytes.resize(n);
    for (auto& b : blob.bytes) in.u8(b);
    return in.ok();
}

// One colour, one map and one value are reused for all channels, so each must be written before
// the next getter overwrites it. The sequence has to match the read chain in readMaterialFields.
void writeMaterial(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& m = static_cast<const XrDbMaterial&>(obj);
    out.text(m.name());
    out.text(m.description());
    out.i32(m.mode());
    out.i32(m.illuminationModel());
    out.u32(m.channelFlags());
    XrGiMaterialColor color;
    XrGiMaterialMap map;
    double value;
    m.ambient(color);
    xrdbWriteMaterialColor(out, color);
    m.diffuse(color, map);
    xrdbWriteMaterialColor(out, color);
    xrdbWriteMaterialMap(out, map);
    // The specular value follows its map, while opacity and refraction put their value before the
    // map; the reader depends on this difference.
    m.specular(color, map, value);
    xrdbWriteMaterialColor(out, color);
    xrdbWriteMaterialMap(out, map);
    out.f64(value);
    m.reflection(map);
    xrdbWriteMaterialMap(out, map);
    m.opacity(value, map);
    out.f64(value);
    xrdbWriteMaterialMap(out, map);
    m.bump(map);
    xrdbWriteMaterialMap(out, map);
    m.refraction(value, map);
    out.f64(value);
    xrdbWriteMaterialMap(out, map);
    out.f64(m.translucence());
    out.f64(m.selfIllumination());
    out.f64(m.colorFactor());
    out.i32(m.luminanceMode());
    out.f64(m.luminance());
    out.boolean(m.twoSided());
    out.f64(m.colorBleedScale());
    out.f64(m.indirectBumpScale());
    out.f64(m.reflectanceScale());
    out.f64(m.transmittanceScale());
    // Both blocks are written whether present or not, so the reader always finds two flags and two
    // counts before the name.
    writeBlob(out, m.blob(0));
    writeBlob(out, m.blob(1));
    out.text(m.blobName());
}

// The blocks through the one setter there is: a second block comes only with a first, and is
// never empty; a first that is not there has no bytes and no name.
bool setBlobs(XrDbMaterial& m, const XrDbMaterial::Blob& first, const XrDbMaterial::Blob& second,
              const std::wstring& name) {
    // With no first block, anything else that claims to be there is a contradiction and refuses
    // the material; otherwise the setter gets nulls and zeros.
    if (!first.present) {
        if (!first.bytes.empty() || second.present || !second.bytes.empty() || !name.empty()) return false;
        return isOk(m.setBlobs(nullptr, 0, nullptr, 0, nullptr));
    }
    // True for both bad pairs: present with no bytes (true == true) and absent with bytes (false
    // == false).
    if (second.present == second.bytes.empty()) return false;
    // An empty vector's data() may be null, and null is what stands for an absent block above. The
    // address of this byte lets a present block of size 0 be passed as a pointer that is not null.
    static const std::uint8_t kNoBytes = 0;
    const void* a = first.bytes.empty() ? &kNoBytes : first.bytes.data();
    const void* b = second.present ? second.bytes.data() : nullptr;
    return isOk(m.setBlobs(a, static_cast<long>(first.bytes.size()), b, static_cast<long>(second.bytes.size()),
                           name.c_str()));
}

// Reads every field into locals first and calls the setters only when the data was complete.
// Channels are set as a whole, a colour or value together with its map, as the setters take them.
// Any refusal ends the chain and returns false, leaving the material partly filled for
// readMaterial to delete.
bool readMaterialFields(XrDbFileReader& in, XrDbMaterial& m) {
    std::wstring name, description, blobName;
    std::int32_t mode, model, luminanceMode;
    std::uint32_t flags;
    XrGiMaterialColor ambient, diffuse, specular;
    XrGiMaterialMap diffuseMap, specularMap, reflectionMap, opacityMap, bumpMap, refractionMap;
    double gloss, opacity, refraction, translucence, selfIllumination, colorFactor, luminance;
    double bleed, indirectBump, reflectance, transmittance;
    bool twoSided;
    XrDbMaterial::Blob first, second;
    // The numbers have no starting values, so nothing below may use them unless this whole chain
    // succeeds.
    if (!in.text(name) || !in.text(description) || !in.i32(mode) || !in.i32(model) || !in.u32(flags) ||
        !xrdbReadMaterialColor(in, ambient) || !xrdbReadMaterialColor(in, diffuse) ||
        !xrdbReadMaterialMap(in, diffuseMap) || !xrdbReadMaterialColor(in, specular) ||
        !xrdbReadMaterialMap(in, specularMap) || !in.f64(gloss) || !xrdbReadMaterialMap(in, reflectionMap) ||
        !in.f64(opacity) || !xrdbReadMaterialMap(in, opacityMap) || !xrdbReadMaterialMap(in, bumpMap) ||
        !in.f64(refraction) || !xrdbReadMaterialMap(in, refractionMap) || !in.f64(translucence) ||
        !in.f64(selfIllumination) || !in.f64(colorFactor) || !in.i32(luminanceMode) || !in.f64(luminance) ||
        !in.boolean(twoSided) || !in.f64(bleed) || !in.f64(indirectBump) || !in.f64(reflectance) ||
        !in.f64(transmittance) || !readBlob(in, first) || !readBlob(in, second) || !in.text(blobName))
        return false;
    // A material without a name is one made and not yet added to the dictionary.
    return (name.empty() || isOk(m.setName(name.c_str()))) && isOk(m.setDescription(description.c_str())) &&
           isOk(m.setMode(mode)) && isOk(m.setIlluminationModel(model)) && isOk(m.setChannelFlags(flags)) &&
           isOk(m.setAmbient(ambient)) && isOk(m.setDiffuse(diffuse, diffuseMap)) &&
           isOk(m.setSpecular(specular, specularMap, gloss)) && isOk(m.setReflection(reflectionMap)) &&
           isOk(m.setOpacity(opacity, opacityMap)) && isOk(m.setBump(bumpMap)) &&
           isOk(m.setRefraction(refraction, refractionMap)) && isOk(m.setTranslucence(translucence)) &&
           isOk(m.setSelfIllumination(selfIllumination)) && isOk(m.setColorFactor(colorFactor)) &&
           isOk(m.setLuminanceMode(luminanceMode)) && isOk(m.setLuminance(luminance)) &&
           isOk(m.setTwoSided(twoSided)) && isOk(m.setColorBleedScale(bleed)) &&
           isOk(m.setIndirectBumpScale(indirectBump)) && isOk(m.setReflectanceScale(reflectance)) &&
           isOk(m.setTransmittanceScale(transmittance)) && setBlobs(m, first, second, blobName);
}

// Ownership passes to the caller only on success; otherwise the unique_ptr deletes the material.
// The list of handles is not used, which is why the entry below has no link function.
XrDbObject* readMaterial(XrDbFileReader& in, std::vector<std::uint64_t>&) {
    std::unique_ptr<XrDbMaterial> material(new XrDbMaterial);
    return readMaterialFields(in, *material) ? material.release() : nullptr;
}

}  // namespace

// The name is the one matched by xrdbFileKindNamed, so it has to stay the same for files already
// written.
extern const XrDbFileKind xrdbFileMaterialKind = {L"dbMaterial", &XrDbMaterial::desc, writeMaterial, readMaterial,
                                                  nullptr};
