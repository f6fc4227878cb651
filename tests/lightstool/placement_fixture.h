// A fresh drawing with a silent user and an empty command line, and a light in no database.
#pragma once
#include <memory>
#include <string>

#include "common/camera_resources.h"
#include "common/string_ids.h"
#include "db/lights/XrDbLight.h"
#include "drawing_fixture.h"
#include "ed/XrEdCommandPrompt.h"

class LightTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        xredClearCommandLineLog();
    }
    void TearDown() override {
        xredClearCommandLineLog();
        DrawingTest::TearDown();
    }
    static std::unique_ptr<XrDbLight> newLight(int type) {
        auto light = std::make_unique<XrDbLight>();
        EXPECT_EQ(Xr::eOk, light->setLightType(type));
        return light;
    }
    static std::wstring text(unsigned id) {
        camera_resources_scope texts;
        return camera_resources_scope::text(id).str();
    }
    // The prompt texts of the points asked so far.
    static std::vector<std::wstring> prompts() {
        std::vector<std::wstring> asked;
        for (const XrEdShown& s : xruser::log())
            if (s.kind == L"point") asked.push_back(s.text);
        return asked;
    }
};
