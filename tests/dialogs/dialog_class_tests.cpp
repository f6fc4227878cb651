// What the three dialog classes answer as COM objects.
#include "dialog_fixture.h"

namespace {

const CLSID* const kDialogs[] = {&CLSID_IntensityPropertyDialog, &CLSID_LampColorPropertyDialog,
                                 &CLSID_WebFilePropertyDialog};

TEST_F(DialogTest, DialogsAnswerTheirInterfacesAndTypeInformation) {
    for (const CLSID* clsid : kDialogs) {
        com::com_ptr<IUnknown> object;
        ASSERT_EQ(S_OK, CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.put_void()));
        // The three queries are made on the plain IUnknown, so the object has to offer each
        // interface itself.
        auto page = object.try_query<IPropertyDialog>(IID_IPropertyDialog);
        auto disp = object.try_query<IDispatch>(IID_IDispatch);
        auto modal = object.try_query<IOPMPropertyDialog2>(IID_IOPMPropertyDialog2);
        ASSERT_TRUE(page && disp && modal);
        // Equal addresses mean that the query for IDispatch gives the dispatch part of
        // IPropertyDialog, not a second one elsewhere in the object.
        EXPECT_EQ(static_cast<IDispatch*>(page.get()), disp.get());
        EXPECT_EQ(static_cast<IUnknown*>(page.get()), object.get()) << "identity is the first interface";

        // Through the library's registration, which lies under the library's own locale.
        com::com_ptr<ITypeInfo> info;
        ASSERT_EQ(S_OK, disp->GetTypeInfo(0, 0x0409, info.put()));
        TYPEATTR* attr = nullptr;
        ASSERT_EQ(S_OK, info->GetTypeAttr(&attr));
        EXPECT_EQ(IID_IPropertyDialog, attr->guid);
        // The attributes belong to the type information and go back to it before info is released
        // at the end of the pass.
        info->ReleaseTypeAttr(attr);
    }
}

TEST_F(DialogTest, DialogsCanBeAggregated) {
    // One outer object serves all three classes, so its count must be balanced after each pass.
    auto outer = plain_object::make();
    for (const CLSID* clsid : kDialogs) {
        com::com_ptr<IClassFactory> factory;
        ASSERT_EQ(S_OK, CoGetClassObject(*clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.put_void()));
        com::com_ptr<IUnknown> inner;
        // COM allows only IID_IUnknown to be requested when an outer object is given. The result
        // is the inner object's own IUnknown, through which the outer object controls its
        // lifetime.
        ASSERT_EQ(S_OK, factory->CreateInstance(outer.get(), IID_IUnknown, inner.put_void()));
        com::com_ptr<IOPMPropertyDialog2> modal;
        EXPECT_EQ(S_OK, inner->QueryInterface(IID_IOPMPropertyDialog2, modal.put_void()));
        // An aggregated interface counts on the outer object: its reference goes back there.
        IOPMPropertyDialog2* held = modal.detach();
        (void)held;
        outer->Release();
        // Any other interface requested together with an outer object has to be refused.
        EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstance(outer.get(), IID_IOPMPropertyDialog2, inner.put_void()));
    }
}

}  // namespace
