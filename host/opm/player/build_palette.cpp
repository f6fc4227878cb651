// The palette's rows for a selection: the first object answers the questions about presentation,
// every object answers whether a row is shown, whether it may be edited and what it holds.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "category_index.h"
#include "object_view.h"
#include "palette_player.h"

namespace xrpalette {
namespace {

struct selected {
    std::unique_ptr<object_view> view;
    const property_list* properties = nullptr;
};

struct guid_less {
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

// A type's description does not change while the process runs: its list, read once, serves
// every later refresh.
std::shared_ptr<const property_list> list_of_type(const GUID& type, ITypeInfo* info) {
    static std::mutex mutex;
    static std::map<GUID, std::shared_ptr<const property_list>, guid_less> known;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = known.find(type);
        if (found != known.end()) return found->second;
    }
    auto list = std::make_shared<const property_list>(read_properties(info));
    std::lock_guard<std::mutex> lock(mutex);
    return known.emplace(type, std::move(list)).first->second;
}

// Objects of one type share the list read from their type information; an object whose type
// has no GUID gets a list of its own.
class property_lists {
public:
    const property_list* of(IDispatch* object) {
        static const property_list kNone;
        if (!object) return &kNone;
        hostcom::ref<ITypeInfo> info;
        GUID type = type_of(object, info.put());
        if (!info) return &kNone;
        if (IsEqualGUID(type, GUID_NULL)) {
            lists_.push_back(std::make_shared<const property_list>(read_properties(info.get())));
            return lists_.back().get();
        }
        for (const auto& list : lists_)
            if (IsEqualGUID(list->type, type)) return list.get();
        lists_.push_back(list_of_type(type, info.get()));
        return lists_.back().get();
    }

private:
    std::vector<std::shared_ptr<const property_list>> lists_;
};

// The object's own entry for the first object's property `p`: objects of one type share the
// list, and a search is needed only across types.
const property_info* entry_of(const selected& o, const property_list& firsts, const property_info& p) {
    return o.properties == &firsts ? &p : o.properties->find(p.id);
}

bool everyone_shows(const std::vector<selected>& objects, const property_info& p) {
    const property_list& firsts = *objects.front().properties;
    for (const selected& o : objects)
        if (!entry_of(o, firsts, p) || !o.view->shown(p.id)) return false;
    return true;
}

bool everyone_edits(const std::vector<selected>& objects, const property_info& p) {
    const property_list& firsts = *objects.front().properties;
    for (const selected& o : objects)
        if (!o.view->editable(p.id, entry_of(o, firsts, p)->has_put)) return false;
    return true;
}

template <class Read>
std::wstring common_text(const std::vector<selected>& objects, Read read) {
    std::wstring first = read(*objects.front().view);
    for (size_t i = 1; i < objects.size(); ++i)
        if (read(*objects[i].view) != first) return kVaries;
    return first;
}

struct placed_row {
    palette_row row;
    const category_place* place;
};

}  // namespace

palette build_palette(const std::vector<IUnknown*>& selection) {
    property_lists lists;
    std::vector<selected> objects;
    for (IUnknown* object : selection) {
        if (!object) continue;
        selected s;
        s.view = std::make_unique<object_view>(object);
        s.properties = lists.of(s.view->dispatch());
        objects.push_back(std::move(s));
    }
    palette out;
    if (objects.empty()) return out;

    const object_view& first = *objects.front().view;
    category_index categories(first);
    std::vector<placed_row> placed;
    for (const property_info& p : objects.front().properties->properties) {
        if (!everyone_shows(objects, p)) continue;
        palette_row row;
        row.id = p.id;
        row.name = first.display_name(p.id, p.name);
        long category = kMiscCategory;
        if (!first.category(p.id, category)) category = kMiscCategory;
        const category_place& place = categories.place(category);
        row.category_id = category;
        row.category = place.name;
        row.category_path = place.path;
        row.editable = everyone_edits(objects, p);
        row.value = common_text(objects, [&](const object_view& o) { return o.value(p.id); });
        row.choices = first.choices(p.id);
        row.custom_control = first.custom_control(p.id);
        row.has_dialog = first.page(p.id, row.dialog);
        row.filterable = first.filterable(p.id);
        for (const element_row& e : first.elements(p.id)) {
            std::wstring value = common_text(objects, [&](const object_view& o) { return o.element_value(p.id, e.cookie); });
            row.sub_rows.push_back({e.name, std::move(value)});
        }
        placed.push_back({std::move(row), &place});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const placed_row& a, const placed_row& b) { return a.place->key < b.place->key; });
    out.rows.reserve(placed.size());
    for (placed_row& p : placed) out.rows.push_back(std::move(p.row));
    return out;
}

}  // namespace xrpalette
