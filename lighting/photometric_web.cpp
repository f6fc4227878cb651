#include "photometric_web.h"

#include <cmath>

#include "ed/XrEdUser.h"
#include "scene/PhotoWebIES.h"
#include "common/camera_resources.h"
#include "common/string_ids.h"

namespace {

bool unreadable() {
    camera_resources_scope texts;
    XrString text = camera_resources_scope::text(strings::camera::kWebFileUnreadable);
    xredMessageBox(xredGetMainWindow(), text.kwszPtr(), nullptr, MB_OK);
    return false;
}

// Zero (-0 too), negative, or beyond single precision: no lamp intensity a light could take.
bool usable_peak(float peak) { return std::isfinite(peak) && peak > 0.0f; }

}  // namespace

bool peak_intensity_of_web_file(const wchar_t* path, double& peak, IESFiler& filer, IES& record) {
    if (!filer.iesRead(path, record)) return unreadable();
    PhotoWebIES web;
    filer.iesConvert(record, web, true, path, L"");  // a file that converts badly is not detected
    filer.iesDestroy(record);
    const float max = web.getMaxIntensity();
    if (!usable_peak(max)) return unreadable();
    peak = static_cast<double>(max);
    return true;
}
