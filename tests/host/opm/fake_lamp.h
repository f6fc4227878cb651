// A palette-facing test object: a lamp whose IDispatch is served from the fake type library and
// whose palette answers come from the host defaults over its own small tables, texts from the
// camera resource library. What it holds and which rows it hides or locks are set per object.
#pragma once
#include <windows.h>
#include <ocidl.h>

#include <set>
#include <string>
#include <vector>

#include "FakePalette.h"
#include "opm/XrOpmInterfaces.h"
#include "opm/XrOpmTables.h"

namespace fake {

namespace id {
constexpr DISPID layer = 0x401, handle = 0x402, name = 1, kind = 2, power = 3, secret = 4, location = 5, tags = 6,
                 locked = 7, item = 8, web_file = 9, internal = 10;
}

// The class that the lamp names as the web file's property page.
extern const CLSID CLSID_FakeWebFileDialog;
constexpr wchar_t kWebFileEditor[] = L"Fake.WebFileEditor.1";

struct lamp_state {
    std::wstring layer = L"0", handle = L"2A", name = L"Lamp", web_file = L"C:\\webs\\a.ies";
    long kind = 3;
    double power = 1.5;
    long secret = 7;
    double location[3] = {1, 2, 3};
    std::vector<std::wstring> tags = {L"red", L"warm"};
    VARIANT_BOOL locked = VARIANT_FALSE;
    std::set<DISPID> hidden = {id::secret};   // ShowProperty clears these
    std::set<DISPID> read_only = {id::locked};  // Editable clears these
    bool plain_categories = false;  // answers ICategorizeProperties instead of IXrPiCategorizeProperties
    bool palette_interfaces = true;  // false: IDispatch alone
};

// The camera resource library, loaded once for the test program.
HINSTANCE resources();

// Watches the task allocator while it lives: how many of the arrays that lamps handed out (choice
// and sub-row lists) have not been freed yet.
class list_watch {
public:
    list_watch();
    ~list_watch();
    list_watch(const list_watch&) = delete;
    list_watch& operator=(const list_watch&) = delete;
    bool active() const { return active_; }
    size_t handed_out() const;
    size_t outstanding() const;

private:
    bool active_ = false;
};

// A new lamp with one reference, owned by the caller.
class lamp;
lamp* make_lamp(const lamp_state& state = {});
IUnknown* unknown_of(lamp* l);
ULONG references(lamp* l);  // the count besides the caller's own
void release(lamp* l);

// Lamps released at the end of a test.
class lamps {
public:
    lamps() = default;
    ~lamps() {
        for (lamp* l : owned_) release(l);
    }
    lamps(const lamps&) = delete;
    lamps& operator=(const lamps&) = delete;
    lamp* add(const lamp_state& state = {}) {
        owned_.push_back(make_lamp(state));
        return owned_.back();
    }
    std::vector<IUnknown*> selection() const {
        std::vector<IUnknown*> out;
        for (lamp* l : owned_) out.push_back(unknown_of(l));
        return out;
    }
    const std::vector<lamp*>& all() const { return owned_; }

private:
    std::vector<lamp*> owned_;
};

}  // namespace fake
