#include "XrAxColor.h"

#include <new>
#include <string>

#include "xrax_module.h"

namespace xrax {
namespace {

LONG g_live = 0;

class ColorObject final : public IVeloXrCmColor {
public:
    ColorObject() { InterlockedIncrement(&g_live); lockHostModule(); }
    ~ColorObject() { SysFreeString(colorName_); SysFreeString(bookName_); InterlockedDecrement(&g_live); unlockHostModule(); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IVeloXrCmColor) {
            *out = static_cast<IVeloXrCmColor*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --refs_;
        if (!left) delete this;
        return left;
    }

    // IDispatch, served from the host type library
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (index) return DISP_E_BADINDEX;
        return hostTypeInfo(IID_IVeloXrCmColor, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        ITypeInfo* info = nullptr;
        HRESULT hr = hostTypeInfo(IID_IVeloXrCmColor, &info);
        if (FAILED(hr)) return hr;
        hr = info->GetIDsOfNames(names, count, ids);
        info->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT* argErr) override {
        ITypeInfo* info = nullptr;
        HRESULT hr = hostTypeInfo(IID_IVeloXrCmColor, &info);
        if (FAILED(hr)) return hr;
        hr = info->Invoke(static_cast<IVeloXrCmColor*>(this), id, flags, params, result, excep, argErr);
        info->Release();
        return hr;
    }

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
        BSTR c = SysAllocStringLen(colorName, SysStringLen(colorName));
        BSTR b = SysAllocStringLen(bookName, SysStringLen(bookName));
        if (!c || !b) {
            SysFreeString(c);
            SysFreeString(b);
            return E_OUTOFMEMORY;
        }
        SysFreeString(colorName_);
        SysFreeString(bookName_);
        colorName_ = c;
        bookName_ = b;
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
    unsigned method() const { return (static_cast<unsigned long>(packed_) >> 24) & 0xFF; }
    HRESULT channel(int shift, long* value) const {
        if (!value) return E_POINTER;
        *value = method() == kByColor ? (packed_ >> shift) & 0xFF : 0;
        return S_OK;
    }
    static HRESULT copyOut(BSTR source, BSTR* out) {
        if (!out) return E_POINTER;
        *out = SysAllocStringLen(source, SysStringLen(source));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    ULONG refs_ = 1;
    long packed_ = packColor(kByACI, 7);
    BSTR colorName_ = nullptr;
    BSTR bookName_ = nullptr;
};

}  // namespace

HRESULT createColorObject(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    auto* obj = new (std::nothrow) ColorObject;
    if (!obj) return E_OUTOFMEMORY;
    HRESULT hr = obj->QueryInterface(iid, out);
    obj->Release();
    return hr;
}

LONG liveColorObjects() { return g_live; }

}  // namespace xrax
