/*
 * Ties slot codes to the host material's channels through one constant table: import looks a row
 * up by code, export walks the rows in order. Each row carries its own read and write function, so
 * callers handle a colour, a value or a bare map alike through channel_state. The two amount
 * conversions belong together and must change together.
 */
#include "map_channels.h"

#include "db/materials/XrDbMaterial.h"

namespace mxml {
namespace {

using M = XrDbMaterial;

void read_diffuse(const M& m, channel_state& s) { m.diffuse(s.colour, s.map); }
Xr::ErrorStatus write_diffuse(M& m, const channel_state& s) { return m.setDiffuse(s.colour, s.map); }
void read_opacity(const M& m, channel_state& s) { m.opacity(s.value, s.map); }
Xr::ErrorStatus write_opacity(M& m, const channel_state& s) { return m.setOpacity(s.value, s.map); }
void read_bump(const M& m, channel_state& s) { m.bump(s.map); }
Xr::ErrorStatus write_bump(M& m, const channel_state& s) { return m.setBump(s.map); }
void read_reflection(const M& m, channel_state& s) { m.reflection(s.map); }
Xr::ErrorStatus write_reflection(M& m, const channel_state& s) { return m.setReflection(s.map); }

const map_channel kChannels[] = {
    {1, 0, L"Diffuse Color", L"", M::kUseDiffuse, false, read_diffuse, write_diffuse},
    {6, 24, L"Opacity", L".Opacity", M::kUseOpacity, false, read_opacity, write_opacity},
    {8, 0, L"Bump", L".Bump", M::kUseBump, true, read_bump, write_bump},
    {9, 0, L"Reflection", L".Reflect", M::kUseReflection, false, read_reflection, write_reflection},
};

}  // namespace

std::span<const map_channel> map_channels() { return kChannels; }

const map_channel* channel_of_code(long code) {
    // Code 24 finds the opacity row too, though export writes that row's own code, 6. Testing for
    // 0 keeps code 0 from matching rows without a second code.
    for (const map_channel& c : kChannels)
        if (c.code == code || (c.also_read != 0 && c.also_read == code)) return &c;
    return nullptr;
}

double blend_from_amount(const map_channel& channel, short amount) {
    // Not clamped, unlike the rest: 1000 gives 1.0 and -1000 gives 0.0.
    if (channel.bump) return amount / 2000.0 + 0.5;
    if (amount < 0) return 0.0;
    if (amount > 100) return 1.0;
    return amount / 100.0;
}

short amount_from_blend(const map_channel& channel, double blend) {
    const double amount = channel.bump ? (blend - 0.5) * 2000.0 : blend * 100.0;
    // The cast drops the fraction: 0.256 is written as 25.
    return static_cast<short>(static_cast<long>(amount));
}

}  // namespace mxml
