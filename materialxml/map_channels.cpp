#include "map_channels.h"

#include "db/materials/XrDbMaterial.h"

namespace mxml {
namespace {

using M = XrDbMaterial;

void readDiffuse(const M& m, ChannelState& s) { m.diffuse(s.colour, s.map); }
Xr::ErrorStatus writeDiffuse(M& m, const ChannelState& s) { return m.setDiffuse(s.colour, s.map); }
void readOpacity(const M& m, ChannelState& s) { m.opacity(s.value, s.map); }
Xr::ErrorStatus writeOpacity(M& m, const ChannelState& s) { return m.setOpacity(s.value, s.map); }
void readBump(const M& m, ChannelState& s) { m.bump(s.map); }
Xr::ErrorStatus writeBump(M& m, const ChannelState& s) { return m.setBump(s.map); }
void readReflection(const M& m, ChannelState& s) { m.reflection(s.map); }
Xr::ErrorStatus writeReflection(M& m, const ChannelState& s) { return m.setReflection(s.map); }

const MapChannel kChannels[] = {
    {1, 0, L"Diffuse Color", L"", M::kUseDiffuse, false, readDiffuse, writeDiffuse},
    {6, 24, L"Opacity", L".Opacity", M::kUseOpacity, false, readOpacity, writeOpacity},
    {8, 0, L"Bump", L".Bump", M::kUseBump, true, readBump, writeBump},
    {9, 0, L"Reflection", L".Reflect", M::kUseReflection, false, readReflection, writeReflection},
};

}  // namespace

std::span<const MapChannel> mapChannels() { return kChannels; }

const MapChannel* channelOfCode(long code) {
    for (const MapChannel& c : kChannels)
        if (c.code == code || (c.alsoRead != 0 && c.alsoRead == code)) return &c;
    return nullptr;
}

double blendFromAmount(const MapChannel& channel, short amount) {
    if (channel.bump) return amount / 2000.0 + 0.5;
    if (amount < 0) return 0.0;
    if (amount > 100) return 1.0;
    return amount / 100.0;
}

short amountFromBlend(const MapChannel& channel, double blend) {
    const double amount = channel.bump ? (blend - 0.5) * 2000.0 : blend * 100.0;
    return static_cast<short>(static_cast<long>(amount));
}

}  // namespace mxml
