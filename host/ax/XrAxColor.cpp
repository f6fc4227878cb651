/*
 * Implements a colour automation object around one packed 32-bit value. The method, index and red,
 * green and blue getters compute their answers from that value on each call, and their setters
 * rebuild it whole through packColor, so the last setter called decides the colour. The colour and
 * book names are stored apart, and no colour setter touches them. Creating and destroying objects
 * moves a shared count, which liveColorObjects answers.
 */
#include "XrAxColor.h"

#include <new>
#include <string>
#include <utility>

#include "dispatch_object.h"
#include "hostcom/bstr.h"

namespace xrax {
namespace {

LONG g_live = 0;

class ColorObject final : public DispatchObject<IVeloXrCmColor> {
public:
    ColorObject() { InterlockedIncrement(&g_live); }
    ~ColorObject() override { InterlockedDecrement(&g_live); }

    // IVeloXrCmColor
    HRESULT STDMETHODCALLTYPE put_EntityColor(long packed) override {
        packed_ = packed;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_EntityColor(long* packed) override {
        if (!packed) return E_POINTER;
        *packed = packed_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ColorName(BSTR* name) override { return copyOut(colorName_, name); }
    HRESULT STDMETHODCALLTYPE get_BookName(BSTR* name) override { return copyOut(bookName_, name); }
    HRESULT STDMETHODCALLTYPE SetNames(BSTR colorName, BSTR bookName) override {
        // Both copies are made before either member changes, so running out of memory leaves the
        // old pair of names in place.
        hostcom::bstr c = hostcom::bstr::copy_of(colorName), b = hostcom::bstr::copy_of(bookName);
        if (!c.ok() || !b.ok()) return E_OUTOFMEMORY;
        colorName_ = std::move(c);
        bookName_ = std::move(b);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ColorMethod(long* method) override {
        if (!method) return E_POINTER;
        *method = static_cast<long>((static_cast<unsigned long>(packed_) >> 24) & 0xFF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_ColorMethod(long method) override {
        switch (method) {
        case kByLayer: packed_ = packColor(kByLayer, 256); return S_OK;
        case kByBlock: packed_ = packColor(kByBlock, 0); return S_OK;
        // The low 24 bits are carried over, not converted: index 7 (0xC3000007) becomes
        // 0xC2000007, which reads back as red 0, green 0, blue 7.
        case kByColor: packed_ = packColor(kByColor, static_cast<unsigned>(packed_) & 0xFFFFFF); return S_OK;
        case kByACI: packed_ = packColor(kByACI, 7); return S_OK;
        case kNone: packed_ = packColor(kNone, 0); return S_OK;
        default: return E_INVALIDARG;
        }
    }
    HRESULT STDMETHODCALLTYPE get_ColorIndex(long* index) override {
        if (!index) return E_POINTER;
        switch (method()) {
        case kByLayer: *index = 256; break;
        case kByBlock: *index = 0; break;
        case kByACI: *index = packed_ & 0xFF; break;
        default: *index = 257; break;  // not an index colour
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_ColorIndex(long index) override {
        if (index < 0 || index > 256) return E_INVALIDARG;
        // 0 and 256 are stored as methods, which get_ColorIndex turns back into the same numbers;
        // 1 to 255 become kByACI, so 5 gives 0xC3000005.
        packed_ = index == 0 ? packColor(kByBlock, 0)
                : index == 256 ? packColor(kByLayer, 256)
                : packColor(kByACI, static_cast<unsigned>(index));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Red(long* value) override { return channel(16, value); }
    HRESULT STDMETHODCALLTYPE get_Green(long* value) override { return channel(8, value); }
    HRESULT STDMETHODCALLTYPE get_Blue(long* value) override { return channel(0, value); }
    HRESULT STDMETHODCALLTYPE SetRGB(long red, long green, long blue) override {
        for (long v : {red, green, blue})
            if (v < 0 || v > 255) return E_INVALIDARG;
        packed_ = packColor(kByColor, static_cast<unsigned>((red << 16) | (green << 8) | blue));
        return S_OK;
    }

private:
    // The cast makes the shift unsigned, since method bytes such as 0xC3 make packed_ negative.
    unsigned method() const { return (static_cast<unsigned long>(packed_) >> 24) & 0xFF; }
    // SetRGB(255, 128, 0) stores 0xC2FF8000, and shift 8 with the mask leaves 0x80, so green reads
    // 128. Under another method the low bits are not channels, so the answer is 0 with S_OK.
    HRESULT channel(int shift, long* value) const {
        if (!value) return E_POINTER;
        *value = method() == kByColor ? (packed_ >> shift) & 0xFF : 0;
        return S_OK;
    }
    // The caller gets its own copy, to be freed with SysFreeString, so the stored name stays owned
    // here.
    static HRESULT copyOut(const hostcom::bstr& source, BSTR* out) {
        if (!out) return E_POINTER;
        *out = hostcom::bstr::copy_of(source.get()).detach();
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    long packed_ = packColor(kByACI, 7);
    hostcom::bstr colorName_;
    hostcom::bstr bookName_;
};

}  // namespace

HRESULT createColorObject(REFIID iid, void** out) { return createObject<ColorObject>(iid, out); }

LONG liveColorObjects() { return g_live; }

}  // namespace xrax
