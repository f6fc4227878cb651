// The peak intensity of a photometric web file, read through the host's IES reader and web data.
#pragma once
#include "scene/IESFiler.h"

// `path` is already a full path. On a file that cannot be read, or whose peak is not a finite
// positive number, the user is shown message 2953 and false is answered; `peak` is then
// untouched. The caller has run iesCreate on `record`.
bool peak_intensity_of_web_file(const wchar_t* path, double& peak, IESFiler& filer, IES& record);
