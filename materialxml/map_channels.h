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
struct channel_state {
    XrGiMaterialColor colour;
    double value = 0.0;
    XrGiMaterialMap map;
};

struct map_channel {
    long code;
    long also_read;  // a second code that reads as this channel (0: none)
    const wchar_t* slot_name;
    const wchar_t* entry_suffix;  // appended to the material's name for the texture entry
    std::uint32_t flag;          // the host channel-flag bit
    bool bump;                   // bump amounts are centred on a blend factor of 0.5
    void (*read)(const XrDbMaterial&, channel_state&);
    Xr::ErrorStatus (*write)(XrDbMaterial&, const channel_state&);
};

// In the order the channels are written.
std::span<const map_channel> map_channels();
// The channel of a slot's code; null for codes no host channel takes.
const map_channel* channel_of_code(long code);

// The map's blend factor for a slot's amount, and the amount written for a blend factor.
double blend_from_amount(const map_channel& channel, short amount);
short amount_from_blend(const map_channel& channel, double blend);

}  // namespace mxml
