// A current document whose drawing unit the tests choose, and a serializer with a map list, for
// the texture conversions.
#pragma once
#include <gtest/gtest.h>

#include "db/materials/XrGiMaterial.h"
#include "ed/XrApDocument.h"
#include "ed/XrEdResbuf.h"
#include "materialxml/definition_records.h"
#include "materialxml/procedural_textures.h"

// Gives a texture test a fresh document and an empty scope to convert into. SetUp closes leftover
// documents first, then builds the scope last, because it takes raw pointers from the serializer
// and the map list.
class TextureTest : public testing::Test {
protected:
    void SetUp() override {
        closeAll();
        doc_ = xrDocManager()->newDocument(L"Textures");
        ASSERT_TRUE(doc_);
        serializer_ = mxml::make_serializer();
        map_list_ = mxml::make_record<IXrDefMapList>(serializer_.get(), L"MapList");
        scope_ = mxml::texture_scope{serializer_.get(), map_list_.get(), 0};
    }
    void TearDown() override { closeAll(); }
    static void closeAll() {
        for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
    }
    static void setDrawingUnits(int units) {
        // The variable takes a 16-bit value, so the type tag and the rint member must agree. A
        // failed assertion here leaves only this helper, and the calling test runs on.
        resbuf value{};
        value.restype = RTSHORT;
        value.resval.rint = static_cast<short>(units);
        ASSERT_EQ(xredSetVar(L"INSUNITS", &value), RTNORM);
    }
    long textureCount() const {
        com::com_ptr<IXrDefRecordList> textures;
        EXPECT_HRESULT_SUCCEEDED(map_list_->get_textures(textures.put()));
        // Stays -1 when no list comes back, which keeps a missing list apart from an empty one
        // (0).
        long n = -1;
        if (textures) textures->get_count(&n);
        return n;
    }

    XrApDocument* doc_ = nullptr;
    com::com_ptr<IXrDefinitionSerializer> serializer_;
    com::com_ptr<IXrDefMapList> map_list_;
    mxml::texture_scope scope_;
};
