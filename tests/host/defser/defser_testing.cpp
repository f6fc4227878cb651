#include "defser_testing.h"

#include <cfloat>
#include <climits>
#include <cwchar>

namespace defser_test {

const std::vector<std::wstring> kRecordElements = {
    L"Material", L"Classification", L"DataBlock", L"ArchitecturalMaterial", L"StandardMtl", L"OtherBody1", L"OtherBody2",
    L"OtherBody3", L"Appearance",
    L"PhysicalParameters", L"BasicParameters", L"ExtendedParameters", L"Shader1", L"Shader2", L"Shader3",
    L"Shader4", L"Shader5", L"Shader6", L"Shader7", L"FloatValue", L"IntegerValue", L"BooleanValue",
    L"ColourValue", L"IntegerColour", L"FractionalColour", L"MapList", L"TextureEntry", L"MapSlot", L"ImageFile",
    L"Bitmap", L"File", L"Output", L"Coordinates", L"UTransform", L"VTransform", L"Rotation", L"RealWorldUnits",
    L"Parameter", L"SubTexture", L"GradientKey", L"Checker", L"Tile", L"Speckle", L"GradientRamp", L"Noise", L"Wave",
    L"NativeTexture"};

namespace {

DISPID idOf(IDispatch* record, const std::wstring& name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<wchar_t*>(name.c_str())};
    EXPECT_HRESULT_SUCCEEDED(record->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)) << name;
    return id;
}

HRESULT invokePut(IDispatch* record, const std::wstring& name, VARIANT value, WORD flags) {
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&value, &named, 1, 1};
    EXCEPINFO excep = {};
    HRESULT hr = record->Invoke(idOf(record, name), IID_NULL, LOCALE_USER_DEFAULT, flags, &params, nullptr, &excep,
                                nullptr);
    if (hr == DISP_E_EXCEPTION) hr = excep.scode;
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
    return hr;
}

struct Prop {
    std::wstring name;
    VARTYPE vt;  // VT_PTR for records and lists
};

// Property gets of the record's interface and its bases, base first.
void collect(ITypeInfo* info, std::vector<Prop>& out) {
    TYPEATTR* attr = nullptr;
    ASSERT_HRESULT_SUCCEEDED(info->GetTypeAttr(&attr));
    const bool isDispatch = attr->guid == IID_IDispatch;
    const WORD funcs = attr->cFuncs, bases = attr->cImplTypes;
    const TYPEKIND kind = attr->typekind;
    info->ReleaseTypeAttr(attr);
    if (isDispatch) return;
    HREFTYPE href = 0;
    hostcom::ref<ITypeInfo> other;
    if (kind == TKIND_DISPATCH && SUCCEEDED(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &href)) &&
        SUCCEEDED(info->GetRefTypeInfo(href, other.put())))
        return collect(other.get(), out);
    if (bases && SUCCEEDED(info->GetRefTypeOfImplType(0, &href)) && SUCCEEDED(info->GetRefTypeInfo(href, other.put())))
        collect(other.get(), out);
    for (UINT i = 0; i < funcs; ++i) {
        FUNCDESC* desc = nullptr;
        ASSERT_HRESULT_SUCCEEDED(info->GetFuncDesc(i, &desc));
        if (desc->invkind == INVOKE_PROPERTYGET) {
            BSTR name = nullptr;
            info->GetDocumentation(desc->memid, &name, nullptr, nullptr, nullptr);
            const TYPEDESC& t = *desc->lprgelemdescParam[0].tdesc.lptdesc;
            out.push_back({name, t.vt});
            SysFreeString(name);
        }
        info->ReleaseFuncDesc(desc);
    }
}

std::vector<Prop> propsOf(IDispatch* record) {
    hostcom::ref<ITypeInfo> info;
    EXPECT_HRESULT_SUCCEEDED(record->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.put()));
    std::vector<Prop> props;
    if (info) collect(info.get(), props);
    return props;
}

std::wstring kindName(IDispatch* record) {
    hostcom::ref<ITypeInfo> info;
    record->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.put());
    BSTR name = nullptr;
    if (info) info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
    std::wstring text = name ? name : L"?";
    SysFreeString(name);
    return text;
}

std::wstring scalarText(const VARIANT& v) {
    wchar_t buffer[64];
    switch (V_VT(&v)) {
    case VT_I4: swprintf(buffer, 64, L"%ld", static_cast<long>(V_I4(&v))); return buffer;
    case VT_I2: swprintf(buffer, 64, L"%d", V_I2(&v)); return buffer;
    case VT_R4: swprintf(buffer, 64, L"%a", static_cast<double>(V_R4(&v))); return buffer;
    case VT_BOOL: return V_BOOL(&v) ? L"true" : L"false";
    case VT_BSTR: return L"\"" + hostcom::bstr::text_of(V_BSTR(&v)) + L"\"";
    case VT_EMPTY: return L"(none)";
    case VT_ARRAY | VT_UI1: {
        std::wstring text = L"bytes:";
        LONG lower = 0, upper = -1;
        SafeArrayGetLBound(V_ARRAY(&v), 1, &lower);
        SafeArrayGetUBound(V_ARRAY(&v), 1, &upper);
        for (LONG i = lower; i <= upper; ++i) {
            unsigned char b = 0;
            SafeArrayGetElement(V_ARRAY(&v), &i, &b);
            swprintf(buffer, 64, L"%02x", b);
            text += buffer;
        }
        return text;
    }
    default: swprintf(buffer, 64, L"vt%d", V_VT(&v)); return buffer;
    }
}

Var getByName(IDispatch* record, const std::wstring& name) {
    Var out;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    EXPECT_HRESULT_SUCCEEDED(record->Invoke(idOf(record, name), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                            &none, out.put(), nullptr, nullptr))
        << name;
    return out;
}

void dumpInto(IDispatch* record, std::wstring& out, int depth) {
    ASSERT_LT(depth, 20) << "the graph does not end";
    out += kindName(record) + L"{";
    for (const Prop& p : propsOf(record)) {
        Var value = getByName(record, p.name);
        out += p.name + L"=";
        if (value.vt() == VT_DISPATCH && V_DISPATCH(&value.get())) {
            IDispatch* held = V_DISPATCH(&value.get());
            hostcom::ref<IXrDefRecordList> list = hostcom::query<IXrDefRecordList>(held);
            if (list) {
                LONG count = 0;
                list->get_count(&count);
                out += L"[";
                for (LONG i = 0; i < count; ++i) {
                    hostcom::ref<IDispatch> item;
                    list->item(i, item.put());
                    dumpInto(item.get(), out, depth + 1);
                }
                out += L"]";
            } else {
                dumpInto(held, out, depth + 1);
            }
        } else {
            out += scalarText(value.get());
        }
        out += L";";
    }
    out += L"}";
}

}  // namespace

void DefSerTest::SetUp() {
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_DefinitionSerializer, nullptr, CLSCTX_INPROC_SERVER,
                                              IID_IXrDefinitionSerializer, serializer_.put_void()));
}

hostcom::ref<IDispatch> DefSerTest::create(const std::wstring& kind) {
    hostcom::ref<IDispatch> record;
    hostcom::bstr name(kind);
    EXPECT_HRESULT_SUCCEEDED(serializer_->create(name.get(), record.put())) << kind;
    return record;
}

Var DefSerTest::get(IDispatch* record, const std::wstring& name) { return getByName(record, name); }

HRESULT DefSerTest::put(IDispatch* record, const std::wstring& name, const VARIANT& value) {
    return invokePut(record, name, value, DISPATCH_PROPERTYPUT);
}

HRESULT DefSerTest::putRecord(IDispatch* record, const std::wstring& name, IDispatch* value) {
    VARIANT v;
    V_VT(&v) = VT_DISPATCH;
    V_DISPATCH(&v) = value;
    return invokePut(record, name, v, DISPATCH_PROPERTYPUTREF);
}

void DefSerTest::add(IDispatch* record, const std::wstring& list, IDispatch* item) {
    Var held = get(record, list);
    ASSERT_EQ(held.vt(), VT_DISPATCH) << list;
    hostcom::ref<IXrDefRecordList> items = hostcom::query<IXrDefRecordList>(V_DISPATCH(&held.get()));
    ASSERT_TRUE(items) << list;
    ASSERT_HRESULT_SUCCEEDED(items->add(item));
}

std::wstring DefSerTest::write(IDispatch* root) {
    VARIANT v;
    V_VT(&v) = VT_DISPATCH;
    V_DISPATCH(&v) = root;
    hostcom::bstr xml;
    EXPECT_HRESULT_SUCCEEDED(serializer_->write(v, xml.put())) << takeErrorInfo().text;
    return xml.str();
}

HRESULT DefSerTest::read(const std::wstring& xml, hostcom::variant& root) {
    hostcom::bstr text(xml);
    return serializer_->read(text.get(), root.put());
}

ErrorInfo takeErrorInfo() {
    ErrorInfo out;
    hostcom::ref<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK || !info) return out;
    info->GetGUID(&out.source);
    hostcom::bstr text;
    info->GetDescription(text.put());
    out.text = text.str();
    return out;
}

std::wstring dump(IDispatch* record) {
    std::wstring out;
    dumpInto(record, out, 0);
    return out;
}

void fillScalars(IDispatch* record, int& seed) {
    static const float kFloats[] = {0.1f, -1.0e-30f, FLT_MAX, 1.0f / 3.0f, -12345.678f, FLT_MIN, 0.0f, 2.5e-42f};
    static const LONG kLongs[] = {LONG_MIN, LONG_MAX, -1, 7, 1000000};
    static const SHORT kShorts[] = {SHRT_MIN, SHRT_MAX, -2, 3};
    static const wchar_t* kTexts[] = {L"a<b&\"c\"'d>", L"\u00c4\u20ac\U0001F600", L"", L"  two  spaces ",
                                      L"line\nbreak\ttab\r", L"{6B29FC40-CA47-1067-B31D-00DD010662DA}"};
    for (const Prop& p : propsOf(record)) {
        ++seed;
        hostcom::variant v;
        VARIANT* value = v.put();
        switch (p.vt) {
        case VT_R4: V_VT(value) = VT_R4; V_R4(value) = kFloats[seed % 8]; break;
        case VT_I4: V_VT(value) = VT_I4; V_I4(value) = kLongs[seed % 5]; break;
        case VT_I2: V_VT(value) = VT_I2; V_I2(value) = kShorts[seed % 4]; break;
        case VT_BOOL: V_VT(value) = VT_BOOL; V_BOOL(value) = seed % 2 ? VARIANT_TRUE : VARIANT_FALSE; break;
        case VT_BSTR: V_VT(value) = VT_BSTR; V_BSTR(value) = SysAllocString(kTexts[seed % 6]); break;
        case VT_SAFEARRAY: {
            SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, 3);
            unsigned char bytes[] = {0, 255, static_cast<unsigned char>(seed)};
            for (LONG i = 0; i < 3; ++i) SafeArrayPutElement(sa, &i, &bytes[i]);
            V_VT(value) = VT_ARRAY | VT_UI1;
            V_ARRAY(value) = sa;
            break;
        }
        default: continue;
        }
        ASSERT_HRESULT_SUCCEEDED(invokePut(record, p.name, *value, DISPATCH_PROPERTYPUT)) << p.name;
    }
}

VARIANT floatValue(float v) {
    VARIANT out;
    V_VT(&out) = VT_R4;
    V_R4(&out) = v;
    return out;
}

VARIANT longValue(LONG v) {
    VARIANT out;
    V_VT(&out) = VT_I4;
    V_I4(&out) = v;
    return out;
}

VARIANT textValue(const wchar_t* text) {
    VARIANT out;
    V_VT(&out) = VT_BSTR;
    V_BSTR(&out) = SysAllocString(text);
    return out;
}

}  // namespace defser_test
