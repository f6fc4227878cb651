// A catalog folder of its own, the fake tool class registered, and a tool catalog with one
// palette holding one tool item made from a stock tool of the fake class.
#pragma once
#include "fake_tool.h"
#include "tc_fixture.h"

namespace tctest {

class ToolTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        fake_ = std::make_unique<faketool::fake_tool_class>();
        stockId_ = new_guid();
        auto* stocks = new XrTcCatalog;
        stock_ = new XrTcStockTool;
        stock_->SetID(stockId_);
        stock_->SetName(L"Fake");
        stock_->SetComClassID(faketool::kFakeToolClsid);
        ASSERT_EQ(Xr::eOk, stocks->AddChild(stock_));
        ASSERT_EQ(Xr::eOk, manager()->AddStockToolCatalog(stocks));
        auto* tools = new XrTcCatalog;
        palette_ = new XrTcPalette;
        palette_->SetID(new_guid());
        palette_->SetName(L"Tools");
        ASSERT_EQ(Xr::eOk, tools->AddChild(palette_));
        item_ = add_item(L"Fake one");
        ASSERT_EQ(Xr::eOk, manager()->AddCatalog(tools));
    }
    void TearDown() override {
        fake_.reset();
        CatalogTest::TearDown();
    }
    XrTcTool* add_item(const wchar_t* name, const wchar_t* data = nullptr) {
        auto* item = new XrTcTool;
        item->SetID(new_guid());
        item->SetName(name);
        item->SetStockToolID(stockId_);
        item->SetToolType(1);
        if (data) {
            EXPECT_EQ(Xr::eOk, item->SetToolData(parse_xml(data).get()));
        }
        EXPECT_EQ(Xr::eOk, palette_->AddChild(item));
        return item;
    }
    static faketool::record& fake() { return faketool::state(); }

    std::unique_ptr<faketool::fake_tool_class> fake_;
    GUID stockId_{};
    XrTcStockTool* stock_ = nullptr;
    XrTcPalette* palette_ = nullptr;
    XrTcTool* item_ = nullptr;
};

}  // namespace tctest
