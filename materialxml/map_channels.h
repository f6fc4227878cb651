// The channels a map list feeds: slot codes, the names written, the host channel-flag bit, the
// amount against the map's blend factor, and the host channel's colour, value and map.
#pragma once
#include <cstdint>
#include <span>

#include "db/XrStatus.h"
#include "db/materials/XrGiMaterial.h"

class XrDbMaterial;

namespace mxml {

// What a host channel holds besides its map: a colour (diffuse) or a value (opacity).
struct ChannelState {
    XrGiMaterialColor colour;
    double value = 0.0;
    XrGiMaterialMap map;
};

struct MapChannel {
    long code;
    long alsoRead;  // a second code that reads as this channel (0: none)
    const wchar_t* slotName;
    const wchar_t* entrySuffix;  // appended to the material's name for the texture entry
    std::uint32_t flag;          // the host channel-flag bit
    bool bump;                   // bump amounts are centred on a blend factor of 0.5
    void (*read)(const XrDbMaterial&, ChannelState&);
    Xr::ErrorStatus (*write)(XrDbMaterial&, const ChannelState&);
};

// In the order the channels are written.
std::span<const MapChannel> mapChannels();
// The channel of a slot's code; null for codes no host channel takes.
const MapChannel* channelOfCode(long code);

// The map's blend factor for a slot's amount, and the amount written for a blend factor.
double blendFromAmount(const MapChannel& channel, short amount);
short amountFromBlend(const MapChannel& channel, double blend);

}  // namespace mxml
