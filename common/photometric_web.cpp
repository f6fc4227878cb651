#include "photometric_web.h"

#include "ed/XrEdUser.h"
#include "scene/PhotoWebIES.h"
#include "camera_resources.h"

namespace {
constexpr unsigned kWebFileUnreadable = 2953;
}

bool peak_intensity_of_web_file(const wchar_t* path, double& peak, IESFiler& filer, IES& record) {
    if (!filer.iesRead(path, record)) {
        camera_resources_scope texts;
        xredMessageBox(xredGetMainWindow(), camera_resources_scope::text(kWebFileUnreadable).kwszPtr(), nullptr, MB_OK);
        return false;
    }
    PhotoWebIES web;
    filer.iesConvert(record, web, true, path, L"");  // a file that converts badly is not detected
    filer.iesDestroy(record);
    peak = static_cast<double>(web.getMaxIntensity());
    return true;
}
