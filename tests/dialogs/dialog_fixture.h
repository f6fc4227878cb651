// A drawing with lights, their wrappers, the three dialog classes made creatable in this
// process (they have no registry entries) and a stand-in lights tool.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VodozEZI.h"
#include "com/com_ptr.h"
#include "com/owners.h"
#include "db/database/XrDbDatabase.h"
#include "db/lights/XrDbLight.h"
#include "ed/XrApDocument.h"
#include "ed/XrEdUser.h"
#include "fake_lights_tool.h"
#include "module_under_test.h"
#include "opm/XrOpmInterfaces.h"

class DialogTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    XrDbObjectId add_light(const wchar_t* name);
    com::com_ptr<IUnknown> wrapper_of(XrDbObjectId id);
    template <class F>
    void change(XrDbObjectId id, F&& f) {
        XrDbObjectPointer<XrDbLight> light(id, XrDb::kForWrite);
        ASSERT_TRUE(light);
        f(*light.get());
    }
    template <class F>
    auto read(XrDbObjectId id, F&& f) {
        XrDbObjectPointer<XrDbLight> light(id, XrDb::kForRead);
        EXPECT_TRUE(light);
        return f(*light.get());
    }

    static com::com_ptr<IOPMPropertyDialog2> dialog(REFCLSID clsid);
    static com::unique_variant selection(const std::vector<IUnknown*>& objects);
    // Runs the dialog over `objects` with the value text `text`; the text after the run is kept.
    HRESULT run(REFCLSID clsid, const std::vector<IUnknown*>& objects, const wchar_t* text = L"before");

    std::vector<XrEdShown> dialogs_shown() const;
    const std::vector<std::pair<int, std::wstring>>& undo_actions() const;
    static std::wstring ies_file(const char* name);

    XrApDocument* doc = nullptr;
    std::wstring value_text;

private:
    std::vector<DWORD> cookies_;
};

// What an accepted dialog of a light edit leaves in the undo log.
std::vector<std::pair<int, std::wstring>> one_undo_group();
