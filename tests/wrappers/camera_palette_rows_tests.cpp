// The rows the host's palette builds from the camera wrapper, for each projection: a perspective
// camera is framed by its lens, a parallel one by its frame height and width.
#include <string>

#include "camera_fixture.h"
#include "palette_player.h"

namespace {

// The camera's own two categories; the host's members that follow vary from run to run.
std::string camera_rows(IUnknown* wrapper) {
    const std::wstring all = xrpalette::format_palette(xrpalette::build_palette({wrapper}));
    const std::wstring own = all.substr(0, all.find(L"[Misc]"));
    return std::string(own.begin(), own.end());
}

TEST_F(CameraWrapperTest, PaletteRowsOfAPerspectiveAndAParallelCamera) {
    EXPECT_EQ("[Camera]\n"
              "  Name | Cam1\n"
              "  Location | [0, -100, 0]\n"
              "      Camera X | 0\n"
              "      Camera Y | -100\n"
              "      Camera Z | 0\n"
              "  Target | [0, 0, 0]\n"
              "      Target X | 0\n"
              "      Target Y | 0\n"
              "      Target Z | 0\n"
              "  Lens length (mm) | 50\n"
              "  Field of view | 0.691111161163424\n"
              "  Roll angle | 0\n"
              "  Plot | 0\n"
              "\n"
              "[Clipping]\n"
              "  Front plane | 0\n"
              "  Back plane | 0\n"
              "  Clipping | Off | choices: Off, Front on, Back on, Front and back on\n"
              "\n",
              camera_rows(camera.get()));

    auto parallel = wrapper_of(add_camera(L"Plan", {0, 0, 50}, {0, 0, 0}, false));
    ASSERT_EQ(S_OK, parallel->put_Clipping(com::make_bstr(text(5055)).get()));
    EXPECT_EQ("[Camera]\n"
              "  Name | Plan\n"
              "  Location | [0, 0, 50]\n"
              "      Camera X | 0\n"
              "      Camera Y | 0\n"
              "      Camera Z | 50\n"
              "  Target | [0, 0, 0]\n"
              "      Target X | 0\n"
              "      Target Y | 0\n"
              "      Target Z | 0\n"
              "  Height | 0.48\n"
              "  Width | 0.72\n"
              "  Roll angle | 0\n"
              "  Plot | 0\n"
              "\n"
              "[Clipping]\n"
              "  Front plane | 0\n"
              "  Back plane | 0\n"
              "  Clipping | Front and back on | choices: Off, Front on, Back on, Front and back on\n"
              "\n",
              camera_rows(parallel.get()));
}

}  // namespace
