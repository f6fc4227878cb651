// The library is registered as the host's libraries are: its type library and its class with
// both ProgIDs.
#include "defser_testing.h"

namespace defser_test {
namespace {

// Checks what the host relies on to find and use the serializer: the type library loads by its id,
// both ProgIDs lead to one class, and records made through that class describe themselves by
// interfaces of their own. The first test reads registration data only and creates no object. The
// second goes through CoCreateInstance, so it needs a registered in-process server and COM
// initialised on the thread.
TEST(DefSerRegistration, TypeLibraryAndClassAreRegistered) {
    hostcom::ref<ITypeLib> lib;
    ASSERT_HRESULT_SUCCEEDED(LoadRegTypeLib(LIBID_XrDefinitionLib, 1, 0, 0x409, lib.put()));
    hostcom::ref<ITypeInfo> info;
    EXPECT_HRESULT_SUCCEEDED(lib->GetTypeInfoOfGuid(IID_IXrDefMaterial, info.put()));
    for (const wchar_t* progId : {L"VeloDefinition.Serializer", L"VeloDefinition.Serializer.1"}) {
        CLSID clsid = GUID_NULL;
        EXPECT_HRESULT_SUCCEEDED(CLSIDFromProgID(progId, &clsid)) << progId;
        EXPECT_TRUE(clsid == CLSID_DefinitionSerializer) << progId;
    }
}

TEST(DefSerRegistration, EachRecordKindHasItsOwnInterface) {
    hostcom::ref<IXrDefinitionSerializer> serializer;
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_DefinitionSerializer, nullptr, CLSCTX_INPROC_SERVER,
                                              IID_IXrDefinitionSerializer, serializer.put_void()));
    // Interface ids of the kinds already visited; two kinds sharing an interface fail at the later
    // one.
    std::vector<GUID> seen;
    for (const std::wstring& kind : kRecordElements) {
        hostcom::ref<IDispatch> record;
        hostcom::bstr name(kind);
        ASSERT_HRESULT_SUCCEEDED(serializer->create(name.get(), record.put())) << kind;
        hostcom::ref<ITypeInfo> info;
        ASSERT_HRESULT_SUCCEEDED(record->GetTypeInfo(0, 0x409, info.put()));
        TYPEATTR* attr = nullptr;
        ASSERT_HRESULT_SUCCEEDED(info->GetTypeAttr(&attr));
        // The GUID is copied out first, because attr belongs to the type info and must not be read
        // after ReleaseTypeAttr.
        const GUID iid = attr->guid;
        info->ReleaseTypeAttr(attr);
        for (const GUID& other : seen) EXPECT_FALSE(other == iid) << kind;
        seen.push_back(iid);
        hostcom::bstr element;
        // kindOf must undo create: the record gives back the element name it was made from.
        ASSERT_HRESULT_SUCCEEDED(serializer->kindOf(record.get(), element.put()));
        EXPECT_EQ(element.str(), kind);
        // Error info of the record is of that interface.
        hostcom::ref<ISupportErrorInfo> errors = record.query<ISupportErrorInfo>();
        ASSERT_TRUE(errors) << kind;
        EXPECT_EQ(errors->InterfaceSupportsErrorInfo(iid), S_OK) << kind;
    }
}

}  // namespace
}  // namespace defser_test
