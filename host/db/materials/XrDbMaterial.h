// A material: a named object of the drawing's material dictionary with the channels a renderer
// reads (diffuse, ambient, specular, reflection, opacity, bump, refraction), the values of the
// physical kind, and two opaque data blocks (xrdbGetMaterialBlob / xrdbSetMaterialBlob).
// Setters need the material open for write (eNotOpenForWrite) unless it is in no database.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XrGiMaterial.h"
#include "db/objects/XrDbObject.h"

class XRDB_API XrDbMaterial : public XrDbObject {
public:
    enum Mode { kRealistic = 0, kAdvanced = 1 };
    // Channel flags: which channels are used.
    enum ChannelFlags {
        kNone = 0x0,
        kUseDiffuse = 0x1,
        kUseSpecular = 0x2,
        kUseReflection = 0x4,
        kUseOpacity = 0x8,
        kUseBump = 0x10,
        kUseRefraction = 0x20,
        kUseNormalMap = 0x40,
        kUseAll = 0x7F,
    };
    enum LuminanceMode { kSelfIllumination = 0, kLuminance = 1, kEmissionColor = 2 };

    XrDbMaterial();
    ~XrDbMaterial() override;
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // In a dictionary the name is its key: renaming checks it there (eDuplicateRecordName).
    // eInvalidName for the record-name rules.
    const std::wstring& name() const { return name_; }
    Xr::ErrorStatus setName(const wchar_t* name);
    const std::wstring& description() const { return description_; }
    Xr::ErrorStatus setDescription(const wchar_t* text);

    // Mode, shading model and luminance mode are kept as given; the host draws 0 and 1.
    int mode() const { return mode_; }
    Xr::ErrorStatus setMode(int mode);
    // The shading model of an advanced material (0 standard, 1 metal).
    int illuminationModel() const { return illuminationModel_; }
    Xr::ErrorStatus setIlluminationModel(int model);
    std::uint32_t channelFlags() const { return channelFlags_; }
    Xr::ErrorStatus setChannelFlags(std::uint32_t flags);

    // Channels: a map's source is 0 to 2, its blend 0 to 1, its mapper and every real of its
    // texture finite (eInvalidInput).
    void ambient(XrGiMaterialColor& color) const { color = ambient_; }
    Xr::ErrorStatus setAmbient(const XrGiMaterialColor& color);
    void diffuse(XrGiMaterialColor& color, XrGiMaterialMap& map) const;
    Xr::ErrorStatus setDiffuse(const XrGiMaterialColor& color, const XrGiMaterialMap& map);
    void specular(XrGiMaterialColor& color, XrGiMaterialMap& map, double& glossFactor) const;
    // The gloss factor is 0 to 1.
    Xr::ErrorStatus setSpecular(const XrGiMaterialColor& color, const XrGiMaterialMap& map, double glossFactor);
    void reflection(XrGiMaterialMap& map) const { map = reflectionMap_; }
    Xr::ErrorStatus setReflection(const XrGiMaterialMap& map);
    void opacity(double& percentage, XrGiMaterialMap& map) const;
    // The opacity is 0 to 1.
    Xr::ErrorStatus setOpacity(double percentage, const XrGiMaterialMap& map);
    void bump(XrGiMaterialMap& map) const { map = bumpMap_; }
    Xr::ErrorStatus setBump(const XrGiMaterialMap& map);
    void refraction(double& index, XrGiMaterialMap& map) const;
    // The index is 1 to 5.
    Xr::ErrorStatus setRefraction(double index, const XrGiMaterialMap& map);

    // 0 to 1 each.
    double translucence() const { return translucence_; }
    Xr::ErrorStatus setTranslucence(double value);
    double selfIllumination() const { return selfIllumination_; }
    Xr::ErrorStatus setSelfIllumination(double value);
    double colorFactor() const { return colorFactor_; }
    Xr::ErrorStatus setColorFactor(double factor);  // 0 to 1
    int luminanceMode() const { return luminanceMode_; }
    Xr::ErrorStatus setLuminanceMode(int mode);
    double luminance() const { return luminance_; }
    Xr::ErrorStatus setLuminance(double value);  // not negative
    bool twoSided() const { return twoSided_; }
    Xr::ErrorStatus setTwoSided(bool on);

    // Global-illumination scales in percent, 0 to 1000 (100 as drawn).
    double colorBleedScale() const { return colorBleed_; }
    Xr::ErrorStatus setColorBleedScale(double scale);
    double indirectBumpScale() const { return indirectBump_; }
    Xr::ErrorStatus setIndirectBumpScale(double scale);
    double reflectanceScale() const { return reflectance_; }
    Xr::ErrorStatus setReflectanceScale(double scale);
    double transmittanceScale() const { return transmittance_; }
    Xr::ErrorStatus setTransmittanceScale(double scale);

    // The data blocks (through xrdbGetMaterialBlob / xrdbSetMaterialBlob).
    struct Blob {
        bool present = false;
        std::vector<std::uint8_t> bytes;
    };
    const Blob& blob(int which) const { return which == 0 ? first_ : second_; }
    const std::wstring& blobName() const { return blobName_; }
    Xr::ErrorStatus setBlobs(const void* first, long firstSize, const void* second, long secondSize, const wchar_t* name);

    // The data the material library keeps for a material it made (opaque bytes; none for a
    // material made in the drawing) and the library's flag beside it, and the material flags
    // (kept as given).
    const std::vector<std::uint8_t>* kvskMaterialData() const { return kvskPresent_ ? &kvskData_ : nullptr; }
    bool kvskMaterialDataFlag() const { return kvskFlag_; }
    // Null: no data. eOutOfMemory leaves the material as it was.
    Xr::ErrorStatus setKvskMaterialData(const std::vector<std::uint8_t>* data, bool flag);
    std::uint32_t kvskMaterialFlags() const { return kvskFlags_; }
    Xr::ErrorStatus setKvskMaterialFlags(std::uint32_t flags);

private:
    Xr::ErrorStatus checkedMap(XrGiMaterialMap& field, const XrGiMaterialMap& map);

    std::wstring name_;
    std::wstring description_;
    int mode_ = kRealistic;
    int illuminationModel_ = 0;
    std::uint32_t channelFlags_ = kUseDiffuse;
    XrGiMaterialColor ambient_;
    XrGiMaterialColor diffuse_;
    XrGiMaterialMap diffuseMap_;
    XrGiMaterialColor specular_;
    XrGiMaterialMap specularMap_;
    double gloss_ = 0.5;
    XrGiMaterialMap reflectionMap_;
    double opacity_ = 1.0;
    XrGiMaterialMap opacityMap_;
    XrGiMaterialMap bumpMap_;
    double refraction_ = 1.0;
    XrGiMaterialMap refractionMap_;
    double translucence_ = 0.0;
    double selfIllumination_ = 0.0;
    double colorFactor_ = 1.0;
    int luminanceMode_ = kSelfIllumination;
    double luminance_ = 0.0;
    bool twoSided_ = true;
    double colorBleed_ = 100.0;
    double indirectBump_ = 100.0;
    double reflectance_ = 100.0;
    double transmittance_ = 100.0;
    Blob first_;
    Blob second_;
    std::wstring blobName_;
    bool kvskPresent_ = false;
    std::vector<std::uint8_t> kvskData_;
    bool kvskFlag_ = false;
    std::uint32_t kvskFlags_ = 0;
};

// The material's data blocks. `which` 0 is the first block (with the name), 1 the second. A
// block that is there is handed out in a copy on the host heap (`*data`, null for an empty
// block; free it with xrHeapFree) with its size, and the first block's name in `*name` when
// asked (xrHeapFree too). eKeyNotFound when there is no such block; eInvalidInput for a null
// material, a bad `which` or null `data`/`size`.
XRDB_API Xr::ErrorStatus xrdbGetMaterialBlob(const XrDbMaterial* material, int which, void** data, long* size,
                                             wchar_t** name = nullptr);
// Sets both blocks: the first (null: no blocks at all), the second (null or size 0: none) and the
// name. Sizes are not negative; a size without data is refused (eInvalidInput).
XRDB_API Xr::ErrorStatus xrdbSetMaterialBlob(XrDbMaterial* material, const void* first, long firstSize,
                                             const void* second, long secondSize, const wchar_t* name);
