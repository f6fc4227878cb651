// Pressing a row's dialog button: the page the first lamp names runs over the whole selection.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "fake_lamp.h"
#include "palette_player.h"

namespace {

// What the fake dialog saw, and what it answers.
struct dialog_log {
    int runs = 0;
    std::wstring text_in;
    std::vector<IUnknown*> objects;
    HRESULT answer = S_OK;
    const wchar_t* text_out = L"C:\\webs\\picked.ies";
} g_log;

class fake_dialog : public IOPMPropertyDialog2 {
public:
    virtual ~fake_dialog() = default;
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = (iid == IID_IUnknown || iid == IID_IOPMPropertyDialog2) ? this : nullptr;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    STDMETHODIMP_(ULONG) Release() override {
        ULONG left = --refs_;
        if (!left) delete this;
        return left;
    }
    STDMETHODIMP DoModal(BSTR* valueText, VARIANT objects) override {
        ++g_log.runs;
        g_log.text_in = *valueText ? *valueText : L"";
        g_log.objects.clear();
        if (V_VT(&objects) == (VT_ARRAY | VT_UNKNOWN)) {
            LONG lo = 0, hi = -1;
            SafeArrayGetLBound(V_ARRAY(&objects), 1, &lo);
            SafeArrayGetUBound(V_ARRAY(&objects), 1, &hi);
            IUnknown** items = nullptr;
            SafeArrayAccessData(V_ARRAY(&objects), reinterpret_cast<void**>(&items));
            for (LONG i = 0; i <= hi - lo; ++i) g_log.objects.push_back(items[i]);
            SafeArrayUnaccessData(V_ARRAY(&objects));
        }
        if (g_log.answer == S_OK) {
            SysFreeString(*valueText);
            *valueText = SysAllocString(g_log.text_out);
        }
        return g_log.answer;
    }

private:
    ULONG refs_ = 1;
};

class dialog_factory : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = (iid == IID_IUnknown || iid == IID_IClassFactory) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* d = new fake_dialog;
        HRESULT hr = d->QueryInterface(iid, out);
        d->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

class DialogButton : public testing::Test {
protected:
    void SetUp() override {
        g_log = dialog_log{};
        ASSERT_EQ(S_OK, CoRegisterClassObject(fake::CLSID_FakeWebFileDialog, &factory, CLSCTX_INPROC_SERVER,
                                              REGCLS_MULTIPLEUSE, &cookie));
    }
    void TearDown() override {
        CoRevokeClassObject(cookie);
        for (fake::lamp* l : lamps.all()) EXPECT_EQ(0u, fake::references(l)) << "a reference was kept";
    }

    dialog_factory factory;
    DWORD cookie = 0;
    fake::lamps lamps;
};

TEST_F(DialogButton, RunsTheFirstObjectsPageOverTheWholeSelection) {
    lamps.add();
    lamps.add();
    std::wstring text = L"C:\\webs\\a.ies";
    EXPECT_EQ(S_OK, xrpalette::press_dialog_button(lamps.selection(), fake::id::web_file, text));
    EXPECT_EQ(1, g_log.runs);
    EXPECT_EQ(L"C:\\webs\\a.ies", g_log.text_in);
    EXPECT_EQ(lamps.selection(), g_log.objects);
    EXPECT_EQ(L"C:\\webs\\picked.ies", text);
}

TEST_F(DialogButton, ADeclinedDialogKeepsTheTextAndPassesItsAnswerOn) {
    lamps.add();
    g_log.answer = E_FAIL;
    std::wstring text = L"*VARIES*";
    EXPECT_EQ(E_FAIL, xrpalette::press_dialog_button(lamps.selection(), fake::id::web_file, text));
    EXPECT_EQ(L"*VARIES*", g_log.text_in);
    EXPECT_EQ(L"*VARIES*", text);
}

TEST_F(DialogButton, NoPageNoSelectionOrNoClassRunNothing) {
    lamps.add();
    std::wstring text;
    EXPECT_EQ(E_FAIL, xrpalette::press_dialog_button(lamps.selection(), fake::id::name, text));
    EXPECT_EQ(E_INVALIDARG, xrpalette::press_dialog_button({}, fake::id::web_file, text));
    CoRevokeClassObject(cookie);
    cookie = 0;
    EXPECT_EQ(REGDB_E_CLASSNOTREG, xrpalette::press_dialog_button(lamps.selection(), fake::id::web_file, text));
    EXPECT_EQ(0, g_log.runs);
}

}  // namespace
