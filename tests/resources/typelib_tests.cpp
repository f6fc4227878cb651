// The module's type library is a contract with automation clients and the palettes: names,
// GUIDs, DISPIDs, types and member order must not drift. The expectations are written out as
// tables here, independent of the IDL, and one checker walks each table against the library.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Owns one COM reference and releases it at the end of the scope. Copying is disabled because a
// copy would release the same reference twice. operator& hands out the raw slot without releasing
// what is in it, so an object should be filled once.
template <class T>
struct Com {
    T* p = nullptr;
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() { if (p) p->Release(); }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// Owns a BSTR filled through operator&. SysFreeString accepts null, so an unfilled one needs no
// check, and str() turns null into an empty string. The length comes from SysStringLen and not
// from a search for the terminator.
struct Bstr {
    BSTR s = nullptr;
    Bstr() = default;
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { SysFreeString(s); }
    BSTR* operator&() { return &s; }
    std::wstring str() const { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }
};

// A TYPEATTR has to go back to the type info that supplied it. `ti` is borrowed without a
// reference, so the type info must outlive this object. `a` stays null if the call fails.
struct Attr {
    ITypeInfo* ti;
    TYPEATTR* a = nullptr;
    explicit Attr(ITypeInfo* info) : ti(info) { ti->GetTypeAttr(&a); }
    ~Attr() { if (a) ti->ReleaseTypeAttr(a); }
    TYPEATTR* operator->() const { return a; }
};

// Works like Attr, for the function at position `index` of the type. checkFunc() tests `f` for
// null before it reads through it.
struct Func {
    ITypeInfo* ti;
    FUNCDESC* f = nullptr;
    Func(ITypeInfo* info, UINT index) : ti(info) { ti->GetFuncDesc(index, &f); }
    ~Func() { if (f) ti->ReleaseFuncDesc(f); }
    FUNCDESC* operator->() const { return f; }
};

// Types as describe() prints them; names declared in another library carry its name.
const wchar_t kBstr[] = L"BSTR";
const wchar_t kBool[] = L"VARIANT_BOOL";
const wchar_t kDouble[] = L"double";
const wchar_t kInt[] = L"int";
const wchar_t kLong[] = L"long";
const wchar_t kVariant[] = L"VARIANT";
// Aliases keep their own name in describe(), so replacing one by a bare double would be noticed
// although both are the same size.
const wchar_t kAngle[] = L"VeloHostLib.VELOANGLE";
const wchar_t kUnitless[] = L"VeloHostLib.VELOUNITLESS";
// The star is part of the text because describe() appends one for a level of pointer.
const wchar_t kColor[] = L"VeloHostLib.IVeloXrCmColor*";

const wchar_t kLibName[] = L"VodozEZILib";
const wchar_t kLibId[] = L"{F5285443-7816-4709-A7EE-885DEE7A0DEA}";
// Tells the host's library from ours in the two tests that ask which library a type really lives
// in.
const wchar_t kHostLibId[] = L"{C5661B4E-34DA-4F36-8D82-AB2BFBF4B1F1}";
const wchar_t kObjectEventsIid[] = L"{4B1F2E60-7E35-4C67-9C1B-2E4D5A6F7003}";

// One row stands for the get and the put of a property. `type` is the plain value type, and
// expand() adds the pointer for the get.
struct Prop {
    DISPID id;
    const wchar_t* name;
    const wchar_t* type;
};

struct Param {
    const wchar_t* type;
    const wchar_t* name;
};

// A callable member that is not a property. expand() marks its parameters as [in].
struct Method {
    DISPID id;
    const wchar_t* name;
    std::vector<Param> params;
};

// What one interface declares itself. Inherited members belong to the row of `base`, which is
// written "Library.Name" as qualifiedName() prints it. The order of `props`, followed by
// `methods`, is the expected vtable order.
struct Iface {
    const wchar_t* name;
    const wchar_t* iid;
    const wchar_t* base;
    const wchar_t* help;
    bool propertyHelp;  // each property documented as "property <Name>"
    std::vector<Prop> props;
    std::vector<Method> methods;
};

// An interface that a class implements, with its exact IMPLTYPEFLAG bits.
struct Impl {
    const wchar_t* name;
    INT flags;
};

struct Coclass {
    const wchar_t* name;
    const wchar_t* clsid;
    const wchar_t* help;
    std::vector<Impl> impls;
};

// The order of rows is checked as well as the numbers. DISPID 3 is absent, so position and number
// part after the second row.
const std::vector<Prop> kLightWrapper = {
    {1, L"Name", kBstr},           {2, L"LightType", kBstr},       {4, L"Status", kBool},
    {5, L"Shadows", kBool},        {6, L"HotSpot", kAngle},        {7, L"FallOff", kAngle},
    {8, L"Intensity", kUnitless},  {9, L"Color", kColor},          {10, L"PlotGlyph", kBool},
    {11, L"Position", kVariant},   {12, L"Target", kVariant},      {13, L"AttenuationType", kBstr},
    {14, L"UseLimits", kBool},     {15, L"StartLimit", kDouble},   {16, L"EndLimit", kDouble},
    {17, L"ShadowType", kBstr},    {18, L"MapSize", kBstr},        {19, L"Softness", kInt},
    {20, L"FromVector", kVariant}, {21, L"ToVector", kVariant},    {22, L"SourceVectorX", kDouble},
    {23, L"SourceVectorY", kDouble}, {24, L"SourceVectorZ", kDouble},
};

// Serves both ILightWrapper2 and ILightsTool2, which must offer these members under the same
// numbers. They begin at 25, past the highest number of either base table.
const std::vector<Prop> kLightWrapper2 = {
    {25, L"LampIntensity", kVariant}, {26, L"ResultIntensity", kBstr},
    {27, L"LampColor", kVariant},     {28, L"ResultColor", kColor},
    {29, L"WebFile", kBstr},          {30, L"WebPreview", kVariant},
    {31, L"WebRotateX", kAngle},      {32, L"WebRotateY", kAngle},
    {33, L"WebRotateZ", kAngle},      {34, L"HasTarget", kBool},
    {35, L"ShadowSamples", kLong},    {36, L"ShadowVisible", kBool},
    {37, L"ShadowShape", kBstr},      {38, L"ShadowRadius", kDouble},
    {39, L"IlluminanceDistance", kDouble}, {40, L"ShadowLength", kDouble},
    {41, L"ShadowWidth", kDouble},
};

const std::vector<Prop> kLightWrapper3 = {{42, L"GlyphDisplay", kBstr}};

// Copies the property tables above, so it has to stay below them: objects in one source file are
// initialized from top to bottom. ISceneDataService numbers its members 2, 3, 5, 6 and 7, and
// those gaps are part of the expectation too.
const std::vector<Iface> kInterfaces = {
    {L"ILightWrapper", L"{2F05C195-F5AC-4EB6-BE13-1C68C1E305F5}", L"VeloHostLib.IVeloEntity",
     L"LightWrapper Class", false, kLightWrapper, {}},
    {L"ILightWrapper2", L"{F97105C6-B67C-4847-92C5-967B7023F169}", L"VodozEZILib.ILightWrapper",
     L"", false, kLightWrapper2, {}},
    {L"ILightWrapper3", L"{A5A4B054-B284-4C4A-91CE-C7C6126245A8}", L"VodozEZILib.ILightWrapper2",
     L"", false, kLightWrapper3, {}},
    {L"IXrCameraWrapper", L"{E1A90700-B778-41EE-BD3A-6EB0D2347407}", L"VeloHostLib.IVeloEntity",
     L"", false,
     {{1, L"Name", kBstr}, {2, L"Location", kVariant}, {3, L"Target", kVariant},
      {4, L"LensLength", kUnitless}, {5, L"FieldOfView", kAngle}, {6, L"FrameHeight", kDouble},
      {7, L"FrameWidth", kDouble}, {8, L"RollAngle", kAngle}, {9, L"IsPlotable", kBool},
      {10, L"FrontPlane", kDouble}, {11, L"BackPlane", kDouble}, {12, L"Clipping", kBstr}},
     {}},
    {L"IXrCameraToolPalette", L"{3507FEBE-22C6-43C3-9898-F1F55CA97D27}", L"stdole.IDispatch",
     L"", false,
     {{1, L"LensLength", kBstr}, {2, L"FieldOfView", kBstr}, {3, L"RollAngle", kBstr},
      {4, L"IsPlotable", kBool}, {5, L"FrontPlane", kDouble}, {6, L"BackPlane", kDouble},
      {7, L"Clipping", kBstr}, {8, L"DiffProp", kDouble}},
     {{9, L"CreateToolPalette", {{kBstr, L"bstrTip"}, {kBstr, L"bstrBitmap"}}}}},
    {L"ILightsTool", L"{83EE9231-532B-46CA-85FF-B5E5F1748968}", L"stdole.IDispatch", L"", false,
     {{1, L"LightType", kInt}, {2, L"Status", kBool}, {3, L"Shadows", kBool},
      {4, L"HotSpot", kAngle}, {5, L"FallOff", kAngle}, {6, L"Intensity", kUnitless},
      {7, L"Color", kColor}, {8, L"PlotGlyph", kBool}, {9, L"AttenuationType", kInt},
      {10, L"UseLimits", kBool}, {11, L"StartLimit", kDouble}, {12, L"EndLimit", kDouble},
      {13, L"ShadowType", kInt}, {14, L"MapSize", kBstr}, {15, L"Softness", kInt}},
     {}},
    {L"ILightsTool2", L"{00526152-ED95-409D-A9C1-E79DEDEA6999}", L"VodozEZILib.ILightsTool",
     L"", false, kLightWrapper2, {}},
    {L"ISceneDataService", L"{513286AB-654C-41E4-A6E0-898704FA73F9}", L"stdole.IDispatch",
     L"ISceneDataService Interface", true,
     {{2, L"MaterialName", kBstr}, {3, L"IsApplyMaterial", kBool},
      {5, L"IsMaterialToolCopied", kBool}, {6, L"IsInternalAssign", kBool},
      {7, L"IsInternalAssignInSession", kBool}},
     {}},
    {L"IMaterialTool", L"{568BA03B-1E9A-40E8-934D-9E46D578E4EB}", L"stdole.IDispatch",
     L"IMaterialTool Interface", false, {}, {}},
    {L"IPropertyDialog", L"{E02E2694-51AB-443A-A3B0-1B3BF057ADD3}", L"stdole.IDispatch",
     L"IPropertyDialog Interface", false, {}, {}},
};

const INT kDefault = IMPLTYPEFLAG_FDEFAULT;
// Marks the default interface that the class calls out on, as opposed to one it implements for its
// callers.
const INT kDefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
// The wrappers' event interface is the host's: a reference into its library, not a copy.
const Impl kEvents = {L"VeloHostLib.IVeloObjectEvents", kDefaultSource};
const Impl kPropertyDialog = {L"VodozEZILib.IPropertyDialog", kDefault};

// The order of `impls` counts, since the classes are checked by position. The two wrappers have
// the event interface at index 1, the index SourceInterfaceIsTheHostsOwn asks for. LightWrapper
// names ILightWrapper as its default, not one of the later versions.
const std::vector<Coclass> kClasses = {
    {L"LightWrapper", L"{7837D43C-BD87-47C0-A518-D31CCDEFAD83}", L"LightWrapper Class",
     {{L"VodozEZILib.ILightWrapper", kDefault}, kEvents}},
    {L"XrCameraWrapper", L"{2DBD180E-BEDA-4621-B05A-A99CDF17BBD6}", L"XrCameraWrapper Class",
     {{L"VodozEZILib.IXrCameraWrapper", kDefault}, kEvents}},
    {L"XrCameraToolPalette", L"{F25B823F-E476-4C4F-9EDF-A726E52BA99E}",
     L"XrCameraToolPalette Class", {{L"VodozEZILib.IXrCameraToolPalette", kDefault}}},
    {L"LightsTool", L"{727E468D-2F6D-408E-A4CA-A163B060CCD1}", L"LightsTool Class",
     {{L"VodozEZILib.ILightsTool", kDefault}}},
    {L"MaterialTool", L"{98E4903D-FAED-4564-BC8E-77A9DB9F1964}", L"MaterialTool Class",
     {{L"VodozEZILib.IMaterialTool", kDefault}}},
    {L"SceneDataService", L"{081C22B0-FAB3-47EF-8EDB-A966D8C51AA6}", L"SceneDataService Class",
     {{L"VodozEZILib.ISceneDataService", kDefault}}},
    {L"WebFilePropertyDialog", L"{0D318840-FE51-4064-9401-8952F480F047}",
     L"Web File property Class", {kPropertyDialog}},
    {L"IntensityPropertyDialog", L"{CBAF3271-B6D4-4F4C-8DF4-38C7E0A6CA1C}",
     L"Intensity property Class", {kPropertyDialog}},
    {L"LampColorPropertyDialog", L"{33424486-40E1-4244-9813-768BA9E70E43}",
     L"Lamp color property Class", {kPropertyDialog}},
};

// The order of entries in the library, where interfaces and classes are mixed. EntriesInOrder
// compares it by index, so moving a declaration is a failure even if nothing else changes.
const std::vector<const wchar_t*> kLibraryOrder = {
    L"ILightWrapper", L"ILightWrapper2", L"ILightWrapper3", L"IMaterialTool", L"MaterialTool",
    L"LightWrapper", L"IXrCameraWrapper", L"XrCameraWrapper", L"IXrCameraToolPalette",
    L"XrCameraToolPalette", L"ILightsTool", L"ILightsTool2", L"LightsTool", L"SceneDataService",
    L"ISceneDataService", L"IPropertyDialog", L"WebFilePropertyDialog",
    L"IntensityPropertyDialog", L"LampColorPropertyDialog",
};

// Returns a pointer into kInterfaces. An unknown name is recorded as a failure, and the text
// returned is still a well-formed GUID, so guid() can parse it and the test ends with a clear
// message.
const wchar_t* iidOf(const std::wstring& name) {
    for (const Iface& e : kInterfaces)
        if (name == e.name) return e.iid;
    ADD_FAILURE() << "no table for " << name;
    return L"{00000000-0000-0000-0000-000000000000}";
}

// Expects the braced form. It serves interface and library ids as well as class ids, because the
// text is just parsed. A parse failure is recorded without stopping the test, as a function that
// returns a value cannot use the fatal assertions.
GUID guid(const wchar_t* text) {
    GUID g{};
    EXPECT_HRESULT_SUCCEEDED(CLSIDFromString(text, &g)) << text;
    return g;
}

// GetModuleFileNameW returns the length, which is used in place of a terminator. The separator
// stays on the directory, so `file` can be appended directly.
std::wstring besideExe(const wchar_t* file) {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1) + file;
}

// Fetches either the name or the help string and passes null for the other. A member without help
// text has a null BSTR, which comes back as an empty string and so matches the empty `help` in the
// tables. MEMBERID_NIL asks about the type itself.
std::wstring doc(ITypeInfo* ti, MEMBERID id, bool helpString) {
    Bstr name, help;
    ti->GetDocumentation(id, helpString ? nullptr : &name, helpString ? &help : nullptr, nullptr,
                         nullptr);
    return helpString ? help.str() : name.str();
}

// Puts the containing library's name in front, for example "VeloHostLib.VELOANGLE". This is how
// the tests tell a type of the host from a copy with the same name in our library.
std::wstring qualifiedName(ITypeInfo* ti) {
    Com<ITypeLib> lib;
    UINT index = 0;
    if (FAILED(ti->GetContainingTypeLib(&lib, &index))) return L"?." + doc(ti, MEMBERID_NIL, false);
    Bstr libName;
    // Index -1 asks for the documentation of the library itself and not of one of its types.
    lib->GetDocumentation(-1, &libName, nullptr, nullptr, nullptr);
    return libName.str() + L"." + doc(ti, MEMBERID_NIL, false);
}

// Following a reference into another library needs that library to be found. If it is not, the
// text "<unresolved>" appears in the mismatch message.
std::wstring describeRef(ITypeInfo* ti, HREFTYPE href) {
    Com<ITypeInfo> ref;
    if (FAILED(ti->GetRefTypeInfo(href, &ref))) return L"<unresolved>";
    return qualifiedName(ref.p);
}

// Turns a type description into the text used in the tables. Pointers recurse and add a star: the
// get of Color goes through two pointers to a named type and reads "VeloHostLib.IVeloXrCmColor**".
// `ti` is passed along because a reference handle has meaning only within the type info it came
// from.
std::wstring describe(ITypeInfo* ti, const TYPEDESC& td) {
    // VT_INT and VT_I4 are the same size but get different names here, so a change between int and
    // long does not go unnoticed.
    static const std::pair<VARTYPE, const wchar_t*> kBase[] = {
        {VT_BSTR, kBstr}, {VT_BOOL, kBool}, {VT_R8, kDouble}, {VT_INT, kInt},
        {VT_I4, kLong},   {VT_VARIANT, kVariant}, {VT_HRESULT, L"HRESULT"},
    };
    if (td.vt == VT_PTR) return describe(ti, *td.lptdesc) + L"*";
    // The reference is named and not unfolded, so an alias does not turn into its underlying type.
    if (td.vt == VT_USERDEFINED) return describeRef(ti, td.hreftype);
    for (const auto& [vt, name] : kBase)
        if (vt == td.vt) return name;
    // A type that is not in the list is shown by number, which fails the comparison and tells what
    // was found.
    return L"VT " + std::to_wstring(td.vt);
}

// The vtable view of a dual interface: its own members, in declaration order.
HRESULT vtableView(ITypeInfo* dispatch, ITypeInfo** out) {
    // On the dispatch side of a dual interface, index -1 asks for its matching vtable interface.
    // If the first call fails, `out` is left untouched and the error is returned.
    HREFTYPE href = 0;
    HRESULT hr = dispatch->GetRefTypeOfImplType(-1, &href);
    return SUCCEEDED(hr) ? dispatch->GetRefTypeInfo(href, out) : hr;
}

struct ExpectedParam {
    std::wstring type;
    const wchar_t* name;  // nullptr: not checked
    USHORT flags;
};

// A single vtable entry after expansion. The return type is not stored because checkFunc() expects
// HRESULT from all of them.
struct ExpectedFunc {
    DISPID id;
    const wchar_t* name;
    INVOKEKIND kind;
    std::vector<ExpectedParam> params;
    std::wstring help;
};

// Each property is a get with one [out, retval] pointer, then its put with one [in] value.
std::vector<ExpectedFunc> expand(const Iface& e) {
    std::vector<ExpectedFunc> out;
    const USHORT retval = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
    for (const Prop& p : e.props) {
        // Held as a std::wstring so that the comparison with kColor below compares text and not
        // addresses.
        std::wstring type = p.type;
        std::wstring help = e.propertyHelp ? L"property " + std::wstring(p.name) : L"";
        // Only the gets of color properties have their parameter name checked. Null skips that
        // check for the others.
        const wchar_t* getName = type == kColor ? L"ppColor" : nullptr;
        // The row {9, "Color"} becomes two entries with DISPID 9: a get that returns the type with
        // one more star, and a put that takes the type as it stands.
        out.push_back({p.id, p.name, INVOKE_PROPERTYGET, {{type + L"*", getName, retval}}, help});
        out.push_back({p.id, p.name, INVOKE_PROPERTYPUT, {{type, nullptr, PARAMFLAG_FIN}}, help});
    }
    for (const Method& m : e.methods) {
        // Methods follow after the properties, which matches their place in the vtable of
        // IXrCameraToolPalette.
        ExpectedFunc f{m.id, m.name, INVOKE_FUNC, {}, L""};
        for (const Param& p : m.params) f.params.push_back({p.type, p.name, PARAMFLAG_FIN});
        out.push_back(f);
    }
    return out;
}

// `slot`: the vtable offset the member must have, after every inherited member.
void checkFunc(ITypeInfo* vt, UINT index, SHORT slot, const ExpectedFunc& want) {
    SCOPED_TRACE(testing::Message() << "member " << index << " " << want.name);
    Func f(vt, index);
    // Fatal, because the lines below read through the pointer.
    ASSERT_NE(f.f, nullptr);
    EXPECT_EQ(f->memid, want.id);
    // The offset pins the binary layout: a compiled client calls by slot, so a reordered member
    // would break it even if its name and DISPID were still right.
    EXPECT_EQ(f->oVft, slot);
    EXPECT_EQ(f->invkind, want.kind);
    EXPECT_EQ(f->funckind, FUNC_PUREVIRTUAL);
    EXPECT_EQ(f->callconv, CC_STDCALL);
    EXPECT_EQ(describe(vt, f->elemdescFunc.tdesc), L"HRESULT");
    // Also fatal, since the loop uses one index for both parameter lists.
    ASSERT_EQ(f->cParams, static_cast<SHORT>(want.params.size()));
    for (SHORT i = 0; i < f->cParams; ++i) {
        EXPECT_EQ(describe(vt, f->lprgelemdescParam[i].tdesc), want.params[i].type) << "param " << i;
        EXPECT_EQ(f->lprgelemdescParam[i].paramdesc.wParamFlags, want.params[i].flags)
            << "param " << i;
    }
    // Names and help strings are looked up by DISPID, which finds the get of a property.
    if (want.kind == INVOKE_PROPERTYPUT) return;
    // GetNames puts the member's own name first and the parameter names after it.
    // CreateToolPalette gives three strings, a property get two. Eight slots are enough for up to
    // seven parameters.
    BSTR names[8] = {};
    UINT count = 0;
    ASSERT_HRESULT_SUCCEEDED(vt->GetNames(want.id, names, 8, &count));
    std::vector<std::wstring> got(names, names + count);
    // The strings belong to the caller. They are copied and freed before the next assertion, which
    // may leave the function.
    for (UINT i = 0; i < count; ++i) SysFreeString(names[i]);
    ASSERT_EQ(got.size(), 1 + want.params.size());
    EXPECT_EQ(got[0], want.name);
    for (size_t i = 0; i < want.params.size(); ++i)
        if (want.params[i].name) {
            EXPECT_EQ(got[i + 1], want.params[i].name);
        }
    EXPECT_EQ(doc(vt, want.id, true), want.help);
}

// The libraries are loaded once for the suite and shared through static members. Loading happens
// outside a test, so the results are kept and SetUp() turns them into a failure of the test about
// to run, before its body can use a null `lib`.
class TypeLibrary : public testing::Test {
protected:
    static void SetUpTestSuite() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // References into the host library resolve through its registration.
        std::wstring host = besideExe(L"XrAx.dll");
        Com<ITypeLib> hostLib;
        // Loaded without registering first, then registered explicitly with its full path, so the
        // host library's references resolve to the copy beside this program. RegisterTypeLib
        // writes to the registry, and an account that may not do so sees the tests fail in
        // SetUp().
        hostResult = LoadTypeLibEx(host.c_str(), REGKIND_NONE, &hostLib);
        if (SUCCEEDED(hostResult)) hostResult = RegisterTypeLib(hostLib.p, host.data(), nullptr);
        loadResult = LoadTypeLibEx(besideExe(L"XrVodozEzi.dll").c_str(), REGKIND_NONE, &lib);
    }
    static void TearDownTestSuite() {
        // The library has to be released while COM is still initialized on this thread.
        if (lib) lib->Release();
        lib = nullptr;
        CoUninitialize();
    }
    void SetUp() override {
        ASSERT_HRESULT_SUCCEEDED(hostResult) << "host type library from XrAx.dll";
        ASSERT_HRESULT_SUCCEEDED(loadResult) << "type library from XrVodozEzi.dll";
    }

    // For a dual interface, a lookup by GUID gives the dispatch side. vtableView() leads from
    // there to the vtable side.
    static HRESULT dispatchView(const wchar_t* iid, ITypeInfo** out) {
        return lib->GetTypeInfoOfGuid(guid(iid), out);
    }

    // Borrowed by the tests and released in TearDownTestSuite() alone.
    static inline ITypeLib* lib = nullptr;
    // Both results start as failures, so a step that did not run is not mistaken for success.
    static inline HRESULT hostResult = E_FAIL;
    static inline HRESULT loadResult = E_FAIL;
};

TEST_F(TypeLibrary, LibraryAttributesAndResource) {
    TLIBATTR* attr = nullptr;
    ASSERT_HRESULT_SUCCEEDED(lib->GetLibAttr(&attr));
    EXPECT_TRUE(IsEqualGUID(attr->guid, guid(kLibId)));
    EXPECT_EQ(attr->wMajorVerNum, 1);
    EXPECT_EQ(attr->wMinorVerNum, 0);
    // 0x0409 is US English, the same language the resource check at the end of this test requires.
    EXPECT_EQ(attr->lcid, 0x0409u);
    // Ties the expectation to a 64-bit build of the module.
    EXPECT_EQ(attr->syskind, SYS_WIN64);
    // Given back here, once the last field has been read.
    lib->ReleaseTLibAttr(attr);

    Bstr name, helpDll;
    ASSERT_HRESULT_SUCCEEDED(lib->GetDocumentation(-1, &name, nullptr, nullptr, nullptr));
    EXPECT_EQ(name.str(), kLibName);
    Com<ITypeLib2> lib2;
    // The name of the help string DLL is available only through the extended interface.
    ASSERT_HRESULT_SUCCEEDED(lib->QueryInterface(IID_ITypeLib2, reinterpret_cast<void**>(&lib2)));
    ASSERT_HRESULT_SUCCEEDED(lib2->GetDocumentation2(-1, 0x0409, nullptr, nullptr, &helpDll));
    EXPECT_EQ(helpDll.str(), L"XrVodozEzi.dll");

    // One TYPELIB resource, id 1, in US English only.
    HMODULE dll = LoadLibraryExW(besideExe(L"XrVodozEzi.dll").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(dll, nullptr);
    std::vector<WORD> langs;
    // The callback has no captures, so it converts to a plain function pointer, and the vector
    // travels through the LONG_PTR argument. Returning TRUE continues the enumeration, so a second
    // language would be collected and fail the comparison.
    EnumResourceLanguagesW(
        dll, L"TYPELIB", MAKEINTRESOURCEW(1),
        [](HMODULE, LPCWSTR, LPCWSTR, WORD lang, LONG_PTR out) -> BOOL {
            reinterpret_cast<std::vector<WORD>*>(out)->push_back(lang);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&langs));
    // `langs` holds copies of the numbers, so the file can be unloaded before they are compared.
    FreeLibrary(dll);
    EXPECT_EQ(langs, std::vector<WORD>{0x0409});
}

TEST_F(TypeLibrary, EntriesInOrder) {
    std::vector<std::wstring> got;
    for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i) {
        Bstr name;
        lib->GetDocumentation(static_cast<INT>(i), &name, nullptr, nullptr, nullptr);
        got.push_back(name.str());
    }
    // The expected pointers are turned into strings first, so that the comparison looks at the
    // text.
    EXPECT_EQ(got, std::vector<std::wstring>(kLibraryOrder.begin(), kLibraryOrder.end()));
}

TEST_F(TypeLibrary, InterfacesMatchTheirTables) {
    // The dispatch view of a dual interface reports dispatchable in place of oleautomation.
    const WORD vtableFlags = TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION;
    const WORD dispatchFlags = TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE;
    for (const Iface& e : kInterfaces) {
        SCOPED_TRACE(testing::Message() << e.name);
        Com<ITypeInfo> disp, vt;
        ASSERT_HRESULT_SUCCEEDED(dispatchView(e.iid, &disp));
        EXPECT_EQ(doc(disp.p, MEMBERID_NIL, false), e.name);
        EXPECT_EQ(doc(disp.p, MEMBERID_NIL, true), e.help);
        {
            Attr a(disp.p);
            EXPECT_EQ(a->typekind, TKIND_DISPATCH);
            EXPECT_EQ(a->wTypeFlags & dispatchFlags, dispatchFlags);
        }
        // Layout and parameter types are checked on the vtable side, because the dispatch side
        // does not present the members with their real signatures.
        ASSERT_HRESULT_SUCCEEDED(vtableView(disp.p, &vt));
        Attr a(vt.p);
        EXPECT_EQ(a->typekind, TKIND_INTERFACE);
        EXPECT_TRUE(IsEqualGUID(a->guid, guid(e.iid)));
        EXPECT_EQ(a->wTypeFlags & vtableFlags, vtableFlags);
        // One base is the rule for an interface, and its reference is then read at index 0.
        ASSERT_EQ(a->cImplTypes, 1);
        HREFTYPE base = 0;
        ASSERT_HRESULT_SUCCEEDED(vt->GetRefTypeOfImplType(0, &base));
        EXPECT_EQ(describeRef(vt.p, base), e.base);

        std::vector<ExpectedFunc> want = expand(e);
        // The properties are accessor functions, so the type must not contain data members.
        EXPECT_EQ(a->cVars, 0);
        // Fatal, because the loop below fetches the functions by the indexes of the expected list.
        ASSERT_EQ(a->cFuncs, want.size());
        // The interface's own entries end the vtable, so the first one lies at the full size minus
        // their bytes. IXrCameraToolPalette has 8 properties and one method, thus 17 functions or
        // 136 bytes. With the 56 bytes of IDispatch the table is 192 long, and 192 - 136 = 56 is
        // the first slot.
        const SHORT own = static_cast<SHORT>(want.size() * sizeof(void*));
        for (UINT i = 0; i < want.size(); ++i)
            checkFunc(vt.p, i, static_cast<SHORT>(a->cbSizeVft - own + i * sizeof(void*)), want[i]);
    }
}

TEST_F(TypeLibrary, ClassesMatchTheirTable) {
    for (const Coclass& c : kClasses) {
        SCOPED_TRACE(testing::Message() << c.name);
        Com<ITypeInfo> ti;
        ASSERT_HRESULT_SUCCEEDED(lib->GetTypeInfoOfGuid(guid(c.clsid), &ti));
        EXPECT_EQ(doc(ti.p, MEMBERID_NIL, false), c.name);
        EXPECT_EQ(doc(ti.p, MEMBERID_NIL, true), c.help);
        Attr a(ti.p);
        EXPECT_EQ(a->typekind, TKIND_COCLASS);
        // Without this flag, clients that create objects from type information could not create
        // the class.
        EXPECT_TRUE(a->wTypeFlags & TYPEFLAG_FCANCREATE);
        // Fatal for the same reason as in the other tables: the loop indexes the library by
        // positions of the expected list.
        ASSERT_EQ(a->cImplTypes, static_cast<WORD>(c.impls.size()));
        for (UINT i = 0; i < c.impls.size(); ++i) {
            HREFTYPE href = 0;
            // Starts with a value that no table row has.
            INT flags = -1;
            ASSERT_HRESULT_SUCCEEDED(ti->GetRefTypeOfImplType(i, &href));
            ASSERT_HRESULT_SUCCEEDED(ti->GetImplTypeFlags(i, &flags));
            EXPECT_EQ(describeRef(ti.p, href), c.impls[i].name) << "impl " << i;
            // Compared exactly and not as a mask, so an added restricted or source flag is an
            // error here.
            EXPECT_EQ(flags, c.impls[i].flags) << "impl " << i;
        }
    }
}

// Identifies the library that a type is declared in by its GUID, so that a namesake cannot pass
// for it. Failed calls are recorded, and the function then returns a zeroed GUID that will not
// match the host's.
GUID containingLibId(ITypeInfo* ti) {
    Com<ITypeLib> owner;
    UINT index = 0;
    GUID id{};
    EXPECT_HRESULT_SUCCEEDED(ti->GetContainingTypeLib(&owner, &index));
    if (!owner.p) return id;
    TLIBATTR* la = nullptr;
    EXPECT_HRESULT_SUCCEEDED(owner->GetLibAttr(&la));
    if (la) id = la->guid;
    if (la) owner->ReleaseTLibAttr(la);
    return id;
}

// The wrappers name the host's event interface in the host's library; ours holds no copy of it
// (registering a copy would take over the host's interface key).
TEST_F(TypeLibrary, SourceInterfaceIsTheHostsOwn) {
    // The error has to be "not found" in particular. Any other failure would not prove that the
    // library is without a copy.
    Com<ITypeInfo> copy;
    EXPECT_EQ(lib->GetTypeInfoOfGuid(guid(kObjectEventsIid), &copy), TYPE_E_ELEMENTNOTFOUND);
    // The classes LightWrapper and XrCameraWrapper, the two rows of kClasses that list kEvents.
    for (const wchar_t* clsid : {L"{7837D43C-BD87-47C0-A518-D31CCDEFAD83}", L"{2DBD180E-BEDA-4621-B05A-A99CDF17BBD6}"}) {
        SCOPED_TRACE(testing::Message() << clsid);
        Com<ITypeInfo> cls, events;
        ASSERT_HRESULT_SUCCEEDED(lib->GetTypeInfoOfGuid(guid(clsid), &cls));
        HREFTYPE href = 0;
        // Index 1 is the second implemented interface, the source one.
        ASSERT_HRESULT_SUCCEEDED(cls->GetRefTypeOfImplType(1, &href));
        ASSERT_HRESULT_SUCCEEDED(cls->GetRefTypeInfo(href, &events));
        // Checks the owner as well as the id, because a copy in another library could carry the
        // same interface GUID.
        EXPECT_TRUE(IsEqualGUID(containingLibId(events.p), guid(kHostLibId)));
        Attr a(events.p);
        EXPECT_TRUE(IsEqualGUID(a->guid, guid(kObjectEventsIid)));
        EXPECT_EQ(a->typekind, TKIND_INTERFACE);
    }
}

// The angle and unit-less types are the host's aliases of double, not local copies.
TEST_F(TypeLibrary, AngleAndUnitlessAreHostAliasesOfDouble) {
    Com<ITypeInfo> disp, vt;
    // The vtable side lists own members only, so the lookup uses ILightWrapper, where both
    // properties are declared, and not a later version.
    ASSERT_HRESULT_SUCCEEDED(dispatchView(iidOf(L"ILightWrapper"), &disp));
    ASSERT_HRESULT_SUCCEEDED(vtableView(disp.p, &vt));
    // Puts of HotSpot and Intensity: one [in] value of the alias type.
    for (const wchar_t* member : {L"HotSpot", L"Intensity"}) {
        SCOPED_TRACE(testing::Message() << member);
        Attr a(vt.p);
        bool seen = false;
        // Stops at the first match, as a property has a single put.
        for (UINT i = 0; i < a->cFuncs && !seen; ++i) {
            Func f(vt.p, i);
            // The get has the same name and DISPID but a pointer parameter, so the invocation kind
            // has to match as well.
            if (f->invkind != INVOKE_PROPERTYPUT || doc(vt.p, f->memid, false) != member) continue;
            seen = true;
            // A put has one parameter, which is the value.
            const TYPEDESC& td = f->lprgelemdescParam[0].tdesc;
            ASSERT_EQ(td.vt, VT_USERDEFINED);
            Com<ITypeInfo> alias;
            ASSERT_HRESULT_SUCCEEDED(vt->GetRefTypeInfo(td.hreftype, &alias));
            Attr aa(alias.p);
            EXPECT_EQ(aa->typekind, TKIND_ALIAS);
            EXPECT_EQ(aa->tdescAlias.vt, VT_R8);
            // Being an alias of double is not enough: a local alias would pass the two checks
            // above and fail this one.
            EXPECT_TRUE(IsEqualGUID(containingLibId(alias.p), guid(kHostLibId)));
        }
        // Guards the loop: had no function matched, none of the checks inside would have run and
        // the test would pass without testing anything.
        EXPECT_TRUE(seen);
    }
}

// Clients drive the palette and the wrapper by name alike, and one IDispatch of the light
// wrapper reaches all three of its interfaces.
TEST_F(TypeLibrary, NamesResolveToTableDispids) {
    // `tables` points to the property lists whose names must be reachable through the dispatch
    // side of `iid`.
    struct Case {
        const wchar_t* iid;
        std::vector<const std::vector<Prop>*> tables;
    };
    // The second version of wrapper and palette must answer the same table, so a client can set
    // either one by name. ILightWrapper3 is asked for three tables because its dispatch side also
    // has to resolve what it inherits: "Name" gives 1, "LampIntensity" 25 and "GlyphDisplay" 42.
    const Case cases[] = {
        {iidOf(L"ILightWrapper2"), {&kLightWrapper2}},
        {iidOf(L"ILightsTool2"), {&kLightWrapper2}},
        {iidOf(L"ILightWrapper3"), {&kLightWrapper, &kLightWrapper2, &kLightWrapper3}},
    };
    for (const Case& c : cases) {
        Com<ITypeInfo> disp;
        ASSERT_HRESULT_SUCCEEDED(dispatchView(c.iid, &disp));
        SCOPED_TRACE(testing::Message() << doc(disp.p, MEMBERID_NIL, false).c_str());
        for (const auto* table : c.tables) {
            for (const Prop& p : *table) {
                // GetIDsOfNames takes non-const strings, so the name is copied into a buffer of
                // its own.
                std::wstring name = p.name;
                LPOLESTR names[] = {name.data()};
                // A failed lookup leaves a number that no row uses, so the comparison below fails
                // too and prints the name.
                MEMBERID id = DISPID_UNKNOWN;
                EXPECT_HRESULT_SUCCEEDED(disp->GetIDsOfNames(names, 1, &id)) << p.name;
                EXPECT_EQ(id, p.id) << p.name;
            }
        }
    }
}

}  // namespace
