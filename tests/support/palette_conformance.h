// One check of a class's Properties-palette answers against a table of what each row should
// answer, driven through the COM interfaces of a real object the test program makes. A program
// writes one table for its class and calls check(object, table) from a test of its own fixture.
//
// Every field of a row is optional: a field left out is not asked. Texts are the class's texts
// as the palette shows them; "<null>" stands for no text handed out.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/com_ptr.h"
#include "com/owners.h"
#include "opm/XrOpmInterfaces.h"

namespace palette_conformance {

using choice_list = std::vector<std::pair<std::wstring, DWORD>>;

// What GetPredefinedValue answers for one cookie: the text of a VT_BSTR value on S_OK, the
// value left empty otherwise.
struct value_of {
    DWORD cookie;
    HRESULT hr;
    std::wstring text;
};

struct row {
    DISPID id;
    std::optional<std::wstring> name = {};    // GetDisplayName, S_OK
    bool no_name = false;                     // GetDisplayName answers E_NOTIMPL and hands out nothing
    std::optional<PROPCAT> category = {};     // MapPropertyToCategory
    std::optional<bool> shown = {};           // ShowProperty, asked with the flag set
    std::optional<bool> filterable = {};      // AllowPropertyFiltering
    std::optional<bool> editable = {};        // Editable, asked with the flag set
    std::optional<choice_list> choices = {};  // empty: S_FALSE, no list of its own
    std::vector<value_of> values = {};        // GetPredefinedValue by cookie
    std::optional<CLSID> page = {};           // MapPropertyToPage, S_OK
    bool no_page = false;                     // MapPropertyToPage answers E_NOTIMPL
    // The X, Y, Z names of the sub-rows; empty: none, the caller's lists left untouched.
    std::optional<std::vector<std::wstring>> sub_rows = {};
    std::optional<DWORD> full_view_height = {};  // IsFullView: a full-view row of this integral height
};

struct category {
    PROPCAT id;
    std::optional<HRESULT> hr = {};  // GetCategoryName, with the name below
    std::wstring name = {};          // "<null>": none handed out
    std::optional<PROPCAT> parent = {};
};

// How the class answers beside its rows.
struct rules {
    // IXrPiCategorizeProperties with IXrPiPropertyDisplay beside it, or ICategorizeProperties alone.
    bool extended_categorize = true;
    bool filterable = true;  // IFilterableProperty is answered; a null output is E_POINTER
    bool expander = true;    // IOPMPropertyExpander is answered (sub-rows)
    HRESULT grouping_with_null = E_NOTIMPL;  // GetElementGrouping and GetGroupCount, null output
    HRESULT unique_id = E_NOTIMPL;           // GetUniqueID, with the extended interface
    DISPID filter_row = 1;  // the row the filter's null output is asked for
    DISPID point_row = 1;   // the row the expander's null outputs are asked for
    LCID lcid = 0x0409;     // the language category names are asked in
};

struct table {
    rules answers;
    std::vector<row> rows;
    std::vector<category> categories;
};

inline std::wstring shown_text(BSTR b) { return b ? std::wstring(b, SysStringLen(b)) : L"<null>"; }

// The two lists a palette method hands out, freed on the way out.
struct handed_lists {
    CALPOLESTR names{};
    CADWORD cookies{};
    ~handed_lists() {
        for (ULONG i = 0; i < names.cElems; ++i) SysFreeString(names.pElems[i]);
        CoTaskMemFree(names.pElems);
        CoTaskMemFree(cookies.pElems);
    }
    choice_list rows() const {
        choice_list r;
        for (ULONG i = 0; i < names.cElems; ++i) r.emplace_back(names.pElems[i], cookies.pElems[i]);
        return r;
    }
};

template <class I>
com::com_ptr<I> ask(IUnknown* object, const IID& iid) {
    com::com_ptr<I> p;
    object->QueryInterface(iid, p.put_void());
    return p;
}

// Rows' categories and category names, through the categorize interface the class answers.
struct categorizer {
    com::com_ptr<IXrPiCategorizeProperties> extended;
    com::com_ptr<ICategorizeProperties> plain;
    LCID lcid;
    categorizer(IUnknown* object, const rules& r) : lcid(r.lcid) {
        if (r.extended_categorize) extended = ask<IXrPiCategorizeProperties>(object, IID_IXrPiCategorizeProperties);
        else plain = ask<ICategorizeProperties>(object, IID_ICategorizeProperties);
    }
    explicit operator bool() const { return extended || plain; }
    HRESULT category_of(DISPID id, PROPCAT* category) {
        return extended ? extended->MapPropertyToCategory(id, category) : plain->MapPropertyToCategory(id, category);
    }
    HRESULT name_of(PROPCAT category, BSTR* name) {
        return extended ? extended->GetCategoryName(category, lcid, name) : plain->GetCategoryName(category, lcid, name);
    }
};

inline void check_rules(IUnknown* object, const table& t) {
    SCOPED_TRACE("rules");
    const rules& r = t.answers;
    EXPECT_EQ(r.extended_categorize, bool(ask<IXrPiCategorizeProperties>(object, IID_IXrPiCategorizeProperties)));
    EXPECT_EQ(r.extended_categorize, bool(ask<IXrPiPropertyDisplay>(object, IID_IXrPiPropertyDisplay)));
    if (!r.extended_categorize) {
        EXPECT_TRUE(ask<ICategorizeProperties>(object, IID_ICategorizeProperties));
    }
    auto filter = ask<IFilterableProperty>(object, IID_IFilterableProperty);
    ASSERT_EQ(r.filterable, bool(filter));
    if (filter) {
        EXPECT_EQ(E_POINTER, filter->AllowPropertyFiltering(r.filter_row, 0, nullptr));
    }
    if (r.extended_categorize) {
        auto extended = ask<IXrPiCategorizeProperties>(object, IID_IXrPiCategorizeProperties);
        ASSERT_TRUE(extended);
        EXPECT_EQ(r.unique_id, extended->GetUniqueID(nullptr));
    }
    auto expander = ask<IOPMPropertyExpander>(object, IID_IOPMPropertyExpander);
    ASSERT_EQ(r.expander, bool(expander));
    if (!expander) return;
    short grouping = 0;
    long count = 0;
    EXPECT_EQ(E_NOTIMPL, expander->GetElementGrouping(r.point_row, &grouping));
    EXPECT_EQ(E_NOTIMPL, expander->GetGroupCount(r.point_row, &count));
    EXPECT_EQ(r.grouping_with_null, expander->GetElementGrouping(r.point_row, nullptr));
    EXPECT_EQ(r.grouping_with_null, expander->GetGroupCount(r.point_row, nullptr));
    CADWORD cookies{};
    EXPECT_EQ(E_POINTER, expander->GetElementStrings(r.point_row, nullptr, &cookies));
}

inline void check_row(IUnknown* object, const rules& r, const row& w) {
    SCOPED_TRACE(testing::Message() << "row " << w.id);
    auto ext = ask<IOPMPropertyExtension>(object, IID_IOPMPropertyExtension);
    categorizer cat(object, r);
    auto browse = ask<IPerPropertyBrowsing>(object, IID_IPerPropertyBrowsing);
    auto expander = ask<IOPMPropertyExpander>(object, IID_IOPMPropertyExpander);
    ASSERT_TRUE(ext && cat && browse);
    if (w.name || w.no_name) {
        com::unique_bstr name;
        EXPECT_EQ(w.no_name ? E_NOTIMPL : S_OK, ext->GetDisplayName(w.id, name.put()));
        EXPECT_EQ(w.no_name ? std::wstring(L"<null>") : *w.name, shown_text(name.get()));
        if (w.name) {
            EXPECT_FALSE(w.name->empty()) << "the class's texts are at hand";
        }
    }
    if (w.category) {
        PROPCAT category = -7;
        EXPECT_EQ(S_OK, cat.category_of(w.id, &category));
        EXPECT_EQ(*w.category, category);
    }
    if (w.shown) {
        BOOL show = TRUE;
        EXPECT_EQ(S_OK, ext->ShowProperty(w.id, &show));
        EXPECT_EQ(*w.shown, show != FALSE);
    }
    if (w.filterable) {
        auto filter = ask<IFilterableProperty>(object, IID_IFilterableProperty);
        ASSERT_TRUE(filter);
        BOOL allow = !*w.filterable;
        EXPECT_EQ(S_OK, filter->AllowPropertyFiltering(w.id, 0, &allow));
        EXPECT_EQ(*w.filterable, allow != FALSE);
    }
    if (w.editable) {
        BOOL on = TRUE;
        EXPECT_EQ(S_OK, ext->Editable(w.id, &on));
        EXPECT_EQ(*w.editable, on != FALSE);
    }
    if (w.choices) {
        handed_lists l;
        EXPECT_EQ(w.choices->empty() ? S_FALSE : S_OK, browse->GetPredefinedStrings(w.id, &l.names, &l.cookies));
        EXPECT_EQ(*w.choices, l.rows());
    }
    for (const value_of& v : w.values) {
        SCOPED_TRACE(testing::Message() << "cookie " << v.cookie);
        com::unique_variant value;
        EXPECT_EQ(v.hr, browse->GetPredefinedValue(w.id, v.cookie, value.put()));
        if (v.hr == S_OK) {
            ASSERT_EQ(VT_BSTR, V_VT(value.get()));
            EXPECT_EQ(v.text, shown_text(V_BSTR(value.get())));
        } else {
            EXPECT_EQ(VT_EMPTY, V_VT(value.get()));
        }
    }
    if (w.page) {
        CLSID page{};
        EXPECT_EQ(S_OK, browse->MapPropertyToPage(w.id, &page));
        EXPECT_EQ(*w.page, page);
    }
    if (w.no_page) {
        CLSID page{};
        EXPECT_EQ(E_NOTIMPL, browse->MapPropertyToPage(w.id, &page));
    }
    if (w.full_view_height) {
        auto display = ask<IXrPiPropertyDisplay>(object, IID_IXrPiPropertyDisplay);
        ASSERT_TRUE(display);
        VARIANT id;
        V_VT(&id) = VT_I4;
        V_I4(&id) = w.id;
        VARIANT_BOOL full = VARIANT_FALSE;
        DWORD height = 0;
        EXPECT_EQ(S_OK, display->IsFullView(id, &full, &height));
        EXPECT_TRUE(full);
        EXPECT_EQ(*w.full_view_height, height);
    }
    if (w.sub_rows) {
        ASSERT_TRUE(expander);
        if (w.sub_rows->empty()) {
            CALPOLESTR names{7, nullptr};
            CADWORD cookies{7, nullptr};
            EXPECT_EQ(S_OK, expander->GetElementStrings(w.id, &names, &cookies));
            EXPECT_EQ(7u, names.cElems) << "left as the caller passed them";
            EXPECT_EQ(7u, cookies.cElems);
        } else {
            handed_lists l;
            ASSERT_EQ(S_OK, expander->GetElementStrings(w.id, &l.names, &l.cookies));
            choice_list expected;
            for (size_t i = 0; i < w.sub_rows->size(); ++i) expected.emplace_back((*w.sub_rows)[i], DWORD(i));
            EXPECT_EQ(expected, l.rows());
        }
    }
}

inline void check_category(IUnknown* object, const rules& r, const category& c) {
    SCOPED_TRACE(testing::Message() << "category " << c.id);
    categorizer cat(object, r);
    ASSERT_TRUE(cat);
    if (c.hr) {
        com::unique_bstr name;
        EXPECT_EQ(*c.hr, cat.name_of(c.id, name.put()));
        EXPECT_EQ(c.name, shown_text(name.get()));
    }
    if (c.parent) {
        ASSERT_TRUE(cat.extended) << "a parent category is an extended answer";
        PROPCAT parent = 77;
        EXPECT_EQ(S_OK, cat.extended->GetParentCategory(c.id, &parent));
        EXPECT_EQ(*c.parent, parent);
    }
}

// Every rule, row and category of `t`, asked of `object`.
inline void check(IUnknown* object, const table& t) {
    ASSERT_TRUE(object);
    check_rules(object, t);
    for (const row& w : t.rows) check_row(object, t.answers, w);
    for (const category& c : t.categories) check_category(object, t.answers, c);
}

}  // namespace palette_conformance
