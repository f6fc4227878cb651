// The host's colour value: a colour method (by layer, by block, by RGB, by index, none) and its
// value, packed into 32 bits as the automation colour object exchanges it (method in the high
// byte, RGB or colour index below), plus a colour name and a colour book name.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "db/XrStatus.h"

class XrCmColor {
public:
    enum Method : std::uint8_t { kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3, kNone = 0xC8 };

    XrCmColor() = default;
    explicit XrCmColor(Method m) { setColorMethod(m); }
    XrCmColor(const XrCmColor& o) : packed_(o.packed_), names_(o.names_ ? std::make_unique<Names>(*o.names_) : nullptr) {}
    XrCmColor(XrCmColor&&) noexcept = default;
    XrCmColor& operator=(const XrCmColor& o) {
        if (this != &o) {
            XrCmColor copy(o);  // throws before anything changes
            *this = std::move(copy);
        }
        return *this;
    }
    XrCmColor& operator=(XrCmColor&&) noexcept = default;

    Method colorMethod() const { return static_cast<Method>(packed_ >> 24); }
    Xr::ErrorStatus setColorMethod(Method m) {
        switch (m) {
        case kByLayer: packed_ = pack(kByLayer, 256); return Xr::eOk;
        case kByBlock: packed_ = pack(kByBlock, 0); return Xr::eOk;
        case kByColor: packed_ = pack(kByColor, packed_ & 0xFFFFFF); return Xr::eOk;
        case kByACI: packed_ = pack(kByACI, 7); return Xr::eOk;
        case kNone: packed_ = pack(kNone, 0); return Xr::eOk;
        }
        return Xr::eInvalidInput;
    }
    // The packed value.
    std::uint32_t color() const { return packed_; }
    Xr::ErrorStatus setColor(std::uint32_t packed) {
        switch (packed >> 24) {
        case kByLayer: case kByBlock: case kByColor: case kByACI: case kNone: packed_ = packed; return Xr::eOk;
        default: return Xr::eInvalidInput;
        }
    }
    Xr::ErrorStatus setRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        packed_ = pack(kByColor, (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b);
        return Xr::eOk;
    }
    std::uint8_t red() const { return colorMethod() == kByColor ? (packed_ >> 16) & 0xFF : 0; }
    std::uint8_t green() const { return colorMethod() == kByColor ? (packed_ >> 8) & 0xFF : 0; }
    std::uint8_t blue() const { return colorMethod() == kByColor ? packed_ & 0xFF : 0; }
    // 0 by block, 256 by layer, 1 to 255 an index colour; 257 for other methods.
    std::int16_t colorIndex() const {
        switch (colorMethod()) {
        case kByBlock: return 0;
        case kByLayer: return 256;
        case kByACI: return static_cast<std::int16_t>(packed_ & 0xFF);
        default: return 257;
        }
    }
    Xr::ErrorStatus setColorIndex(std::int16_t index) {
        if (index < 0 || index > 256) return Xr::eInvalidInput;
        packed_ = index == 0 ? pack(kByBlock, 0) : index == 256 ? pack(kByLayer, 256) : pack(kByACI, std::uint32_t(index));
        return Xr::eOk;
    }
    bool isByLayer() const { return colorMethod() == kByLayer; }
    bool isByColor() const { return colorMethod() == kByColor; }

    const std::wstring& colorName() const { return names_ ? names_->color : noName(); }
    const std::wstring& bookName() const { return names_ ? names_->book : noName(); }
    Xr::ErrorStatus setNames(const wchar_t* colorName, const wchar_t* bookName) {
        if ((!colorName || !*colorName) && (!bookName || !*bookName)) {
            names_.reset();
            return Xr::eOk;
        }
        auto names = std::make_unique<Names>();
        names->color = colorName ? colorName : L"";
        names->book = bookName ? bookName : L"";
        names_ = std::move(names);
        return Xr::eOk;
    }

    bool operator==(const XrCmColor& o) const {
        return packed_ == o.packed_ && colorName() == o.colorName() && bookName() == o.bookName();
    }

private:
    struct Names {
        std::wstring color, book;
    };
    static constexpr std::uint32_t pack(std::uint32_t method, std::uint32_t low) { return (method << 24) | (low & 0xFFFFFF); }
    static const std::wstring& noName() {
        static const std::wstring none;
        return none;
    }
    std::uint32_t packed_ = pack(kByLayer, 256);
    // Most colours have no names: every entity holds colours, so the names are kept aside.
    std::unique_ptr<Names> names_;
};
