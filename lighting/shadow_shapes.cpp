/*
 * Walks the shape table in either direction, from number to text or from text to number, comparing
 * with the texts the resource library gives at the time of the call.
 */
#include "shadow_shapes.h"

#include "common/camera_resources.h"

namespace shadow_shapes {

bool display_text(int number, std::wstring& text) {
    for (const shape_row& row : kTable) {
        if (row.number == number) {
            camera_resources_scope texts;
            text = camera_resources_scope::text(row.text_id).str();
            return true;
        }
    }
    // `text` keeps its old content here.
    return false;
}

bool number_of_text(std::wstring_view text, int& number) {
    if (text.empty()) return false;
    camera_resources_scope texts;
    for (const shape_row& row : kTable) {
        if (camera_resources_scope::text(row.text_id).str() == text) {
            number = row.number;
            return true;
        }
    }
    return false;
}

}  // namespace shadow_shapes
