// Extended data per registered application: lists set and read back as result-buffer chains,
// one application's list replaced or removed without touching another's, refusals that change
// nothing.
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "db/xdata/XrDbRegAppTable.h"
#include "ed/XrEdResbuf.h"
#include "hostdb_testing.h"

namespace {

// A chain built from (code, value) pairs; strings, reals, shorts, longs and points.
struct Item {
    // The code decides which one of the fields counts; the others keep their defaults.
    short code = 0;
    std::wstring text;
    double real = 0;
    int integer = 0;
    XrGePoint3d point;
};

Item text(short code, const wchar_t* t) {
    Item item;
    item.code = code;
    item.text = t;
    return item;
}
Item real(short code, double v) {
    Item item;
    item.code = code;
    item.real = v;
    return item;
}
Item integer(short code, int v) {
    Item item;
    item.code = code;
    item.integer = v;
    return item;
}
Item point(short code, XrGePoint3d p) {
    Item item;
    item.code = code;
    item.point = p;
    return item;
}

bool isText(short code) { return xrResbufHoldsString(code); }

// Builds a chain the caller must release with xrutRelRb. An empty list gives a null chain.
resbuf* chainOf(const std::vector<Item>& items) {
    resbuf* head = nullptr;
    // Points at the link to fill next, first head and then each rbnext, so the first buffer needs
    // no special case.
    resbuf** tail = &head;
    for (const Item& item : items) {
        resbuf* rb = xrutNewRb(item.code);
        if (isText(item.code)) {
            // Each buffer gets its own copy of the text, with one character more for the
            // terminator, so the chain does not depend on the items it was built from.
            rb->resval.rstring = static_cast<wchar_t*>(std::malloc((item.text.size() + 1) * sizeof(wchar_t)));
            std::wcscpy(rb->resval.rstring, item.text.c_str());
        } else if (item.code >= 1010 && item.code <= 1013) {
            rb->resval.rpoint[0] = item.point.x;
            rb->resval.rpoint[1] = item.point.y;
            rb->resval.rpoint[2] = item.point.z;
        } else if (item.code >= 1040 && item.code <= 1042) {
            rb->resval.rreal = item.real;
        } else if (item.code == 1070) {
            // Code 1070 holds a 16-bit number. The branch after it writes a long, which 1071 needs
            // for values such as 70000 and which codes meant to be refused also take.
            rb->resval.rint = static_cast<short>(item.integer);
        } else {
            rb->resval.rlong = item.integer;
        }
        *tail = rb;
        tail = &rb->rbnext;
    }
    return head;
}

// The chain as text, one "code:value" per buffer.
std::wstring describe(const resbuf* rb) {
    // Reads the same union member for each code that chainOf writes; the two must be changed
    // together. A null chain gives an empty text.
    std::wstring out;
    for (; rb; rb = rb->rbnext) {
        wchar_t item[128];
        if (isText(rb->restype))
            swprintf(item, 128, L"%d:%ls ", rb->restype, rb->resval.rstring);
        else if (rb->restype >= 1010 && rb->restype <= 1013)
            swprintf(item, 128, L"%d:(%g,%g,%g) ", rb->restype, rb->resval.rpoint[0], rb->resval.rpoint[1],
                     rb->resval.rpoint[2]);
        else if (rb->restype >= 1040 && rb->restype <= 1042)
            swprintf(item, 128, L"%d:%g ", rb->restype, rb->resval.rreal);
        else if (rb->restype == 1070)
            swprintf(item, 128, L"%d:%d ", rb->restype, rb->resval.rint);
        else
            swprintf(item, 128, L"%d:%d ", rb->restype, rb->resval.rlong);
        out += item;
    }
    return out;
}

// A database with two registered applications and one light to carry the data. Tests go through
// set and get, which open the light anew each time, so what they read is what the object has
// stored.
class XDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(xrdbRegApp(&db, L"VELO"), Xr::eOk);
        ASSERT_EQ(xrdbRegApp(&db, L"OTHER"), Xr::eOk);
        light = addLight(db, L"Lamp");
    }
    Xr::ErrorStatus set(const std::vector<Item>& items) {
        resbuf* chain = chainOf(items);
        XrDbObjectPointer<XrDbObject> obj(light, XrDb::kForWrite);
        Xr::ErrorStatus es = obj->setXData(chain);
        // The chain stays the caller's whether it was accepted or refused. It is gone before any
        // test reads the data back, so the object cannot lean on it.
        xrutRelRb(chain);
        return es;
    }
    // The chain returned is the caller's to release, and the text is taken from it before that.
    std::wstring get(const wchar_t* app) {
        XrDbObjectPointer<XrDbObject> obj(light, XrDb::kForRead);
        resbuf* chain = obj->xData(app);
        std::wstring text = describe(chain);
        xrutRelRb(chain);
        return text;
    }

    XrDbDatabase db;
    XrDbObjectId light;
};

// A list starts with its application's name under code 1001; the values after it belong to that
// application until the next 1001.
const std::vector<Item> kMaterialRecord = {text(1001, L"VELO"), integer(1070, -1), integer(1070, 3),
                                           integer(1070, 0), text(1000, L""), integer(1071, 0), integer(1070, 0)};

TEST_F(XDataTest, AListReadsBackInOrderWithEveryKindOfValue) {
    ASSERT_EQ(set(kMaterialRecord), Xr::eOk);
    EXPECT_EQ(get(L"VELO"), L"1001:VELO 1070:-1 1070:3 1070:0 1000: 1071:0 1070:0 ");
    ASSERT_EQ(set({text(1001, L"OTHER"), text(1002, L"{"), real(1040, 2.5), point(1010, {1, 2, 3}),
                   integer(1071, 70000), text(1003, L"0"), text(1005, L"2A"), text(1002, L"}")}),
              Xr::eOk);
    // Lookup ignores case, but the name comes back as OTHER and not as it was asked for.
    EXPECT_EQ(get(L"other"), L"1001:OTHER 1002:{ 1040:2.5 1010:(1,2,3) 1071:70000 1003:0 1005:2A 1002:} ");
    EXPECT_EQ(get(L"velo"), L"1001:VELO 1070:-1 1070:3 1070:0 1000: 1071:0 1070:0 ") << "untouched";
    // A null name asks for all lists, joined into one chain.
    EXPECT_EQ(get(nullptr), get(L"VELO") + get(L"OTHER")) << "every application's, in order";
    EXPECT_EQ(get(L"NOBODY"), L"");
}

TEST_F(XDataTest, ASecondListReplacesTheApplicationsAndANameAloneRemovesIt) {
    ASSERT_EQ(set(kMaterialRecord), Xr::eOk);
    ASSERT_EQ(set({text(1001, L"OTHER"), integer(1070, 1)}), Xr::eOk);
    // Each 1001 starts a new list, so one call replaces the data of both applications.
    ASSERT_EQ(set({text(1001, L"velo"), integer(1070, 5), text(1001, L"OTHER"), integer(1070, 2)}), Xr::eOk)
        << "two lists in one chain";
    EXPECT_EQ(get(L"VELO"), L"1001:VELO 1070:5 ") << "the first spelling of the name stays";
    EXPECT_EQ(get(L"OTHER"), L"1001:OTHER 1070:2 ");
    // A name followed by no values removes that application's list and leaves the other.
    ASSERT_EQ(set({text(1001, L"VELO")}), Xr::eOk);
    EXPECT_EQ(get(L"VELO"), L"");
    XrDbObjectPointer<XrDbObject> obj(light, XrDb::kForRead);
    EXPECT_EQ(obj->xDataApplications(), std::vector<std::wstring>{L"OTHER"});
}

// A chain is checked as a whole before anything is stored, so the text taken beforehand must still
// match after all the refusals.
TEST_F(XDataTest, RefusedChainsChangeNothing) {
    ASSERT_EQ(set(kMaterialRecord), Xr::eOk);
    const std::wstring before = get(nullptr);
    EXPECT_EQ(set({text(1001, L"UNKNOWN"), integer(1070, 1)}), Xr::eRegappIdNotFound);
    // The list for VELO is valid by itself and comes first; storing it before reaching the second
    // name would show in the comparison below.
    EXPECT_EQ(set({text(1001, L"VELO"), integer(1070, 1), text(1001, L"UNKNOWN")}), Xr::eRegappIdNotFound)
        << "a later unregistered name refuses the whole chain";
    EXPECT_EQ(set({integer(1070, 1)}), Xr::eInvalidInput) << "no application name first";
    EXPECT_EQ(set({text(1001, L"VELO"), integer(1060, 1)}), Xr::eInvalidInput) << "not an extended-data code";
    // Code 1002 takes braces, as in the nested list read back earlier, and not any other bracket.
    EXPECT_EQ(set({text(1001, L"VELO"), text(1002, L"(")}), Xr::eInvalidInput);
    EXPECT_EQ(get(nullptr), before);

    XrDbObjectPointer<XrDbObject> reader(light, XrDb::kForRead);
    resbuf* chain = chainOf(kMaterialRecord);
    EXPECT_EQ(reader->setXData(chain), Xr::eNotOpenForWrite);
    // Without write access even an empty request is refused, before the chain is looked at.
    EXPECT_EQ(reader->setXData(nullptr), Xr::eNotOpenForWrite);
    XrDbLight loose;
    // A light that was never added to a database has no table of registered names to check against
    // and gets its own status.
    EXPECT_EQ(loose.setXData(chain), Xr::eNotInDatabase);
    // One chain served both refused calls above, which is possible because neither takes it over.
    xrutRelRb(chain);
}

TEST(RegAppTable, NamesAreRegisteredOnceAndCheckedLikeRecordNames) {
    XrDbDatabase db;
    EXPECT_EQ(xrdbRegApp(&db, L"VELO"), Xr::eOk);
    // Registering a name again, in whatever case, succeeds without adding a second entry; the list
    // below holds only the first spelling.
    EXPECT_EQ(xrdbRegApp(&db, L"velo"), Xr::eOk);
    EXPECT_EQ(xrdbRegApp(&db, L"a*b"), Xr::eInvalidName);
    EXPECT_EQ(xrdbRegApp(nullptr, L"VELO"), Xr::eInvalidInput);
    XrDbObjectPointer<XrDbRegAppTable> table(db.regAppTableId(), XrDb::kForRead);
    EXPECT_EQ(table->names(), std::vector<std::wstring>{L"VELO"});
    EXPECT_TRUE(table->has(L"Velo"));
}

}  // namespace
