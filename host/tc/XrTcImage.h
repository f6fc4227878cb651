// Image information of a catalog item: which resource of which module shows it, and its size.
#pragma once
#include <string>
#include <vector>

struct XrTcImage {
    std::wstring resourceName;  // e.g. "RCDATA_32_CAMERA_TOOL"
    std::wstring moduleName;    // e.g. "XrTpCatalogRes.dll"
    int width = 0;
    int height = 0;

    bool operator==(const XrTcImage&) const = default;
};

// The images of one item, in the order they were added.
class XrTcImageList {
public:
    void Add(const XrTcImage& image) { images_.push_back(image); }
    int Count() const { return static_cast<int>(images_.size()); }
    // Null past the end.
    const XrTcImage* At(int index) const {
        return index >= 0 && index < Count() ? &images_[static_cast<size_t>(index)] : nullptr;
    }
    void Clear() { images_.clear(); }
    // The image drawn at this size: the first of exactly this size, else the first of all;
    // null when there is none.
    const XrTcImage* ForSize(int width, int height) const {
        for (const XrTcImage& image : images_)
            if (image.width == width && image.height == height) return &image;
        return At(0);
    }

    bool operator==(const XrTcImageList&) const = default;

private:
    std::vector<XrTcImage> images_;
};
