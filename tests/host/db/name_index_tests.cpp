// The drawing finds lights by name through an index it keeps up to date on every change of a
// light's name and on erase and unerase; ids, handles and slots keep their rules at any size.
#include <vector>

#include "hostdb_testing.h"

namespace {

Xr::ErrorStatus rename(XrDbObjectId id, const wchar_t* name) {
    return changeLight(id, [name](XrDbLight& l) { return l.setName(name); });
}

Xr::ErrorStatus setErased(XrDbObjectId id, bool erased) {
    XrDbObjectPointer<XrDbLight> light(id, XrDb::kForWrite, true);
    return light ? light->erase(erased) : light.openStatus();
}

TEST(NameIndex, FollowsRenames) {
    XrDbDatabase db;
    const XrDbObjectId a = addLight(db, L"A"), b = addLight(db, L"B");
    ASSERT_EQ(rename(a, L"C"), Xr::eOk);
    EXPECT_TRUE(db.lightNamed(L"A").isNull()) << "the old name is free";
    EXPECT_EQ(db.lightNamed(L"c"), a);
    EXPECT_EQ(db.lightNamed(L"B"), b);
    EXPECT_EQ(rename(b, L"a"), Xr::eOk);
    EXPECT_EQ(db.lightNamed(L"A"), b);
    EXPECT_EQ(rename(b, L"C"), Xr::eDuplicateRecordName);
    EXPECT_EQ(db.lightNamed(L"A"), b) << "a refused name changes nothing";
    EXPECT_EQ(rename(a, L"c"), Xr::eOk) << "its own name in another case";
    EXPECT_EQ(db.lightNamed(L"C"), a);
}

TEST(NameIndex, ErasedLightsHoldNoNameUntilUnerased) {
    XrDbDatabase db;
    const XrDbObjectId first = addLight(db, L"Key");
    ASSERT_EQ(setErased(first, true), Xr::eOk);
    EXPECT_TRUE(db.lightNamed(L"Key").isNull());
    const XrDbObjectId second = addLight(db, L"Other");
    ASSERT_EQ(rename(second, L"KEY"), Xr::eOk);
    EXPECT_EQ(db.lightNamed(L"key"), second);

    // Back again, the first one shares the name and answers for it, as the first added.
    ASSERT_EQ(setErased(first, false), Xr::eOk);
    EXPECT_EQ(db.lightNamed(L"Key"), first);
    ASSERT_EQ(setErased(first, true), Xr::eOk);
    EXPECT_EQ(db.lightNamed(L"Key"), second);

    // Renamed while erased: the new name counts once it is back.
    ASSERT_EQ(rename(second, L"Second"), Xr::eOk);
    {
        XrDbObjectPointer<XrDbLight> light(first, XrDb::kForWrite, true);
        ASSERT_TRUE(light);
        ASSERT_EQ(light->setName(L"Revived"), Xr::eOk);
        EXPECT_TRUE(db.lightNamed(L"Revived").isNull());
        ASSERT_EQ(light->erase(false), Xr::eOk);
    }
    EXPECT_EQ(db.lightNamed(L"Revived"), first);
    EXPECT_TRUE(db.lightNamed(L"Key").isNull());
}

TEST(NameIndex, CopiesShareANameUntilRenamed) {
    XrDbDatabase db;
    std::vector<XrDbObjectId> ids{addLight(db, L"Lamp")};
    for (int i = 0; i < 3; ++i) {
        XrDbEntity* copy = nullptr;
        {
            XrDbObjectPointer<XrDbLight> light(ids[0], XrDb::kForRead);
            copy = light->clone();
        }
        ids.push_back(appendToModelSpace(db, copy));
    }
    EXPECT_EQ(db.lightNamed(L"LAMP"), ids[0]);
    ASSERT_EQ(rename(ids[0], L"Lamp 0"), Xr::eOk);
    EXPECT_EQ(db.lightNamed(L"Lamp"), ids[1]);
    ASSERT_EQ(setErased(ids[1], true), Xr::eOk);
    EXPECT_EQ(db.lightNamed(L"Lamp"), ids[2]);
    EXPECT_EQ(rename(ids[2], L"Lamp 0"), Xr::eDuplicateRecordName);
    EXPECT_EQ(db.lightNamed(L"Lamp 0"), ids[0]);
}

TEST(NameIndex, NamesCompareWithoutCaseBeyondAscii) {
    XrDbDatabase db;
    const XrDbObjectId id = addLight(db, L"\u00c9clairage \u0394");  // É, Δ
    EXPECT_EQ(db.lightNamed(L"\u00e9CLAIRAGE \u03b4"), id);
    EXPECT_TRUE(db.lightNamed(L"Eclairage \u03b4").isNull());
    EXPECT_TRUE(db.lightNamed(nullptr).isNull());
}

TEST(NameIndex, ManyLightsKeepIdsHandlesAndNames) {
    // Past the first block of slots, so that ids from several blocks come back as integers.
    constexpr int kLights = 3000;
    XrDbDatabase db;
    std::vector<XrDbObjectId> ids;
    for (int i = 0; i < kLights; ++i) ids.push_back(addLight(db, (L"L" + std::to_wstring(i)).c_str()));
    for (int i = 0; i < kLights; i += 7) {
        EXPECT_EQ(db.lightNamed((L"l" + std::to_wstring(i)).c_str()), ids[i]);
        EXPECT_EQ(db.idFromHandle(ids[i].handle()), ids[i]);
        EXPECT_EQ(XrDbObjectId::fromOldId(ids[i].asOldId()), ids[i]);
        EXPECT_TRUE(XrDbObjectId::fromOldId(ids[i].asOldId() + 8).isNull()) << "inside a slot";
    }
    EXPECT_TRUE(db.idFromHandle(ids.back().handle() + 1).isNull());
    EXPECT_TRUE(db.idFromHandle(0x1f).isNull()) << "below the first handle";
    XrDbObjectPointer<XrDbBlockTableRecord> modelSpace(db.modelSpaceId(), XrDb::kForRead);
    EXPECT_EQ(modelSpace->entityIds(), ids);
}

TEST(NameIndex, ASlotNotYetHandedOutIsNoId) {
    // Two slots handed out one after the other show where the next one will be; at the end of
    // a block of slots they do not, and one more light is added.
    XrDbDatabase db;
    XrDbObjectId previous = addLight(db), last = addLight(db);
    std::int64_t stride = last.asOldId() - previous.asOldId();
    for (int i = 0; i < 3 && (stride <= 0 || stride > 256); ++i) {
        previous = last;
        last = addLight(db);
        stride = last.asOldId() - previous.asOldId();
    }
    ASSERT_TRUE(stride > 0 && stride <= 256);
    EXPECT_TRUE(XrDbObjectId::fromOldId(last.asOldId() + stride).isNull());
    EXPECT_EQ(XrDbObjectId::fromOldId(previous.asOldId()), previous);
}

}  // namespace
