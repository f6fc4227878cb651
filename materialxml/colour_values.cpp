/*
 * Converts material colours between the host's form and definition records, by way of three plain
 * bytes. Going out, colour_value wraps the integer record that colour_record builds; coming in,
 * host_colour accepts an integer or a fractional record. Inheriting the object's colour travels
 * beside the bytes as a flag. An indexed colour is written as its RGB bytes, so it comes back as
 * an RGB colour and not as an index.
 */
#include "colour_values.h"

#include "db/color/xrdb_color_resolve.h"

namespace mxml {
namespace {

struct rgb_bytes {
    std::uint8_t red = 255, green = 255, blue = 255;
};

// Colours that are not indexed give their own bytes. An index is looked up, and one the lookup
// refuses becomes black too, so a half-filled result is not used.
rgb_bytes rgb_of(const XrCmColor& colour) {
    rgb_bytes rgb{colour.red(), colour.green(), colour.blue()};
    if (colour.colorMethod() == XrCmColor::kByACI) {
        // Index 7 (white or black by background) is written as black.
        if (colour.colorIndex() == 7 || xrcmIndexColorRGB(colour.colorIndex(), rgb.red, rgb.green, rgb.blue) != Xr::eOk)
            rgb = rgb_bytes{0, 0, 0};
    }
    return rgb;
}

// A fraction taken as a byte, clamped to the byte's range.
std::uint8_t byte_of(float fraction) {
    // The fraction is cut, not rounded: 0.5 gives 127.5 and so 127. The comparisons come before
    // the cast because converting a float outside the byte's range is undefined; a NaN fails both
    // and gives 0.
    const float v = fraction * 255.0f;
    return v >= 255.0f ? 255 : v > 0.0f ? static_cast<std::uint8_t>(v) : 0;
}

// The colour record held: an automation or plain pointer, or a variant of another type taken as
// either.
template <class I>
com::com_ptr<I> colour_in(const VARIANT& v) {
    // These types need no conversion; empty and null simply give no record.
    if (V_VT(&v) == VT_DISPATCH || V_VT(&v) == VT_UNKNOWN || V_VT(&v) == VT_EMPTY || V_VT(&v) == VT_NULL)
        return record_in<I>(v);
    com::unique_variant converted;
    if (SUCCEEDED(VariantChangeType(converted.get(), const_cast<VARIANT*>(&v), 0, VT_DISPATCH)))
        if (auto record = record_in<I>(*converted.get())) return record;
    if (SUCCEEDED(VariantChangeType(converted.put(), const_cast<VARIANT*>(&v), 0, VT_UNKNOWN)))
        return record_in<I>(*converted.get());
    return {};
}

// Nothing is clamped: 255 at 0.5 gives 127, but 200 at 1.5 gives 300, which host_colour refuses
// when reading.
long scaled(std::uint8_t component, double factor) { return static_cast<long>(component * factor); }

}  // namespace

// The host colour's own factor is not read here; only the `factor` argument scales the components.
com::com_ptr<IXrDefIntegerColour> colour_record(const XrGiMaterialColor& colour, IXrDefinitionSerializer* serializer,
                                               double factor) {
    auto record = make_record<IXrDefIntegerColour>(serializer, L"IntegerColour");
    const rgb_bytes rgb = rgb_of(colour.color());
    check<IXrDefIntegerColour>(record->put_red(scaled(rgb.red, factor)));
    check<IXrDefIntegerColour>(record->put_green(scaled(rgb.green, factor)));
    check<IXrDefIntegerColour>(record->put_blue(scaled(rgb.blue, factor)));
    check<IXrDefIntegerColour>(
        record->put_useObjectColour(colour.method() == XrGiMaterialColor::kInherit ? VARIANT_TRUE : VARIANT_FALSE));
    return record;
}

com::com_ptr<IXrDefColourHolder> colour_value(const XrGiMaterialColor& colour, IXrDefinitionSerializer* serializer) {
    auto holder = make_record<IXrDefColourHolder>(serializer, L"ColourValue");
    auto record = colour_record(colour, serializer);
    // The variant adds no reference of its own, so `record` must live through the call and the
    // variant must not be cleared.
    VARIANT v = dispatch_variant(record.get());
    check<IXrDefColourHolder>(holder->putref_value(v));
    return holder;
}

XrGiMaterialColor host_colour(IXrDefColourHolder* holder) {
    // White and "not the object's colour" also stand when the holder's value is neither kind of
    // record.
    rgb_bytes rgb;
    VARIANT_BOOL use_object = VARIANT_FALSE;
    if (holder) {
        com::unique_variant value;
        check<IXrDefColourHolder>(holder->get_value(value.put()));
        if (auto integer = colour_in<IXrDefIntegerColour>(*value.get())) {
            long r = 0, g = 0, b = 0;
            check<IXrDefIntegerColour>(integer->get_red(&r));
            check<IXrDefIntegerColour>(integer->get_green(&g));
            check<IXrDefIntegerColour>(integer->get_blue(&b));
            check<IXrDefIntegerColour>(integer->get_useObjectColour(&use_object));
            // Checked before the casts, since 256 would wrap to 0 as a byte. Fractions outside
            // their range are clamped instead of refused.
            for (long component : {r, g, b})
                if (component < 0 || component > 255) refuse("an integer colour component outside 0 to 255");
            rgb = rgb_bytes{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
        } else if (auto fraction = colour_in<IXrDefFractionalColour>(*value.get())) {
            float r = 0, g = 0, b = 0;
            check<IXrDefFractionalColour>(fraction->get_red(&r));
            check<IXrDefFractionalColour>(fraction->get_green(&g));
            check<IXrDefFractionalColour>(fraction->get_blue(&b));
            check<IXrDefFractionalColour>(fraction->get_useObjectColour(&use_object));
            rgb = rgb_bytes{byte_of(r), byte_of(g), byte_of(b)};
        }
    }
    XrCmColor c;
    c.setRGB(rgb.red, rgb.green, rgb.blue);
    XrGiMaterialColor colour(c);
    colour.setMethod(use_object != VARIANT_FALSE ? XrGiMaterialColor::kInherit : XrGiMaterialColor::kOverride);
    colour.setFactor(1.0);
    return colour;
}

}  // namespace mxml
