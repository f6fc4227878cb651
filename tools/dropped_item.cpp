#include "dropped_item.h"

XrTcTool* create_dropped_item(const dropped_item_request&, int&, const save_tool_properties&) noexcept {
    return nullptr;
}
