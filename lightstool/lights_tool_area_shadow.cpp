// "AreaShadow" under "Light": the shadow samples and one element for the extended light shape
// with its sizes in metres. Distant lights have none.
#include <cmath>
#include <string>
#include <vector>

#include "com/hresult.h"
#include "com/owners.h"
#include "common/real_values.h"
#include "lighting/shadow_shapes.h"
#include "ed/XrEdView.h"
#include "lights_tool.h"
#include "lights_tool_format.h"
#include "tools/tool_xml.h"

namespace lights_tool_format {

namespace {

// Names the element that save_area_shadow finds or creates under the light and that
// load_area_shadow looks up, so both directions have to use this one constant.
constexpr const wchar_t* kAreaShadow = L"AreaShadow";

// Which sizes a shape's element carries, in the order they are written.
enum size_kind { kRadius, kLength, kWidth };
struct shape_sizes {
    int shape;
    size_kind sizes[2];
    int count;
};
// Shape 1 writes Width before Length, while shape 3 writes Radius before Length. A row with one
// size leaves its second entry zero-initialised, which reads as kRadius, so loops must stop at
// count.
constexpr shape_sizes kShapeSizes[] = {
    {0, {kLength}, 1}, {1, {kWidth, kLength}, 2}, {2, {kRadius}, 1}, {3, {kRadius, kLength}, 2}, {4, {kRadius}, 1},
};
constexpr const wchar_t* kSizeNames[] = {L"Radius", L"Length", L"Width"};
constexpr int kSizePositions[] = {kShadowRadius, kShadowLength, kShadowWidth};

// Returns null for a number outside the table; save_area_shadow turns that into a failed save.
const shape_sizes* sizes_of(int shape) {
    for (const auto& s : kShapeSizes)
        if (s.shape == shape) return &s;
    return nullptr;
}

}  // namespace

double metres_per_unit() {
    double factor = 1.0;
    // A failed call, a zero, negative, infinite or NaN factor all give 1.0, so load_area_shadow
    // can divide by the result.
    return xredInsunitsToMeters(factor) && factor > 0 && std::isfinite(factor) ? factor : 1.0;
}

HRESULT checked_size(double value) noexcept {
    // Both forms are handed over because a size can be finite in drawing units and still overflow
    // as metres: 1e306 units at 1000 metres each is 1e309, beyond a double.
    return real_values::checked(value, value * metres_per_unit());
}

bool save_area_shadow(const tool_io& io, tool_xml::child_elements& light) {
    const lights_tool_settings& s = io.tool.settings();
    if (s.light_type == 1) return true;
    return attempt([&] {
        auto area = light.find_or_create(kAreaShadow);
        com::unique_variant samples;
        if (FAILED(io.get(kShadowSamples, samples.put()))) return false;
        tool_xml::write_value(area.get(), L"Samples", *samples.get());
        const shape_sizes* shape = sizes_of(s.shadow.shape);
        if (!shape) return false;
        double sizes[3] = {};
        // All three sizes are read, also those the shape does not write, so a size that is not a
        // VT_R8 fails the save for every shape.
        for (int k = 0; k < 3; ++k) {
            com::unique_variant value;
            if (FAILED(io.get(kSizePositions[k], value.put())) || V_VT(value.get()) != VT_R8) return false;
            // With millimetres as drawing units the factor is 0.001, and a radius of 500 is
            // written as 0.5.
            sizes[k] = V_R8(value.get()) * metres_per_unit();
        }
        // The element children in order: the text of an indented document is no shape.
        tool_xml::child_elements shapes(area.get());
        // The shape number is used as the row index, so shadow_shapes::kTable has to keep its rows
        // in the order of their numbers.
        auto element = shapes.find_or_create(shadow_shapes::kTable[shape->shape].element_name);
        for (int i = 0; i < shape->count; ++i)
            tool_xml::write_real(element.get(), kSizeNames[shape->sizes[i]], sizes[shape->sizes[i]]);
        // One shape element only: a changed shape replaces the one written before.
        if (shapes.list().size() > 1) {
            com::com_ptr<IXMLDOMNode> replaced;
            com::throw_if_failed(area->replaceChild(element.get(), shapes.list().front().second.get(), replaced.put()));
        }
        return true;
    });
}

bool load_area_shadow(const tool_io& io, const tool_xml::child_elements& light) {
    lights_tool_settings& s = io.tool.settings();
    if (s.light_type == 1) return true;
    auto area = light.find(kAreaShadow);
    if (!area) {
        // The light type must already be loaded here, since it picks the default shape: 2 for type
        // 3, 4 for the others.
        s.shadow.shape = s.light_type == 3 ? 2 : 4;
        return true;
    }
    return attempt([&] {
        long samples = 0;
        tool_xml::read_int(area.get(), L"Samples", &samples);
        const tool_xml::child_elements shapes(area.get());
        if (shapes.list().empty()) return false;
        IXMLDOMNode* first = shapes.list().front().second.get();
        const std::wstring& name = shapes.list().front().first;
        int shape = 1;  // an unknown element counts as a rectangle
        for (const auto& row : shadow_shapes::kTable)
            if (name == row.element_name) shape = row.number;
        // Metres for the sizes the element does not carry. They are put into the tool as well, so
        // a shape with only a radius still resets length and width to one metre.
        double sizes[3] = {0, 1.0, 1.0};
        // Used without a null check: each number in shadow_shapes::kTable needs a row in
        // kShapeSizes, as the fallback 1 has.
        const shape_sizes* wanted = sizes_of(shape);
        for (int i = 0; i < wanted->count; ++i)
            if (!tool_xml::read_real(first, kSizeNames[wanted->sizes[i]], &sizes[wanted->sizes[i]])) return false;
        VARIANT count;
        V_VT(&count) = VT_I4;
        V_I4(&count) = samples;
        if (FAILED(io.put(kShadowSamples, count))) return false;
        // Set directly in the settings, unlike the samples and sizes, which go through the tool's
        // properties and can be refused.
        s.shadow.shape = shape;
        const double factor = metres_per_unit();
        for (int k = 0; k < 3; ++k) {
            double size = 0;
            // Gets the conversion both ways, metres to units and back. At a factor of 0.001 a
            // stored 0.5 becomes 500 drawing units.
            if (FAILED(real_values::stored_for(
                    sizes[k], [&](double metres) { return metres / factor; },
                    [&](double units) { return units * factor; }, size)) ||
                FAILED(io.put_real(kSizePositions[k], size)))
                return false;
        }
        return true;
    });
}

}  // namespace lights_tool_format
