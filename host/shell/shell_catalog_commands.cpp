// Shell commands over the host's tool catalogs and its units texts.
#include <objbase.h>

#include <cwchar>

#include "db/units/xrdb_unit_texts.h"
#include "shell_session.h"
#include "tc/XrTcManager.h"

namespace shell {
namespace {

const wchar_t* type_name(int type) {
    switch (type) {
    case 1: return L"tool";
    case 2: return L"palette";
    case 4: return L"catalog";
    case 32: return L"stock tool";
    default: return L"item";
    }
}

// Writes the item and then its children, depth first. The indent is two spaces plus two for each
// level: depth 0 gets 2 and depth 2 gets 6.
void list_item(std::wostream& out, const XrTcCatalogItem& item, int depth) {
    out << std::wstring(2 + 2 * depth, L' ') << type_name(item.GetItemType()) << L" \"" << item.GetName() << L"\"\n";
    for (int i = 0; i < item.ChildCount(); ++i) list_item(out, *item.ChildAt(i), depth + 1);
}

// A quoted word without its quotes.
std::wstring unquoted(const std::wstring& word) {
    // The length check keeps a lone quote mark from being taken as both the opening and the
    // closing one.
    if (word.size() >= 2 && word.front() == L'"' && word.back() == L'"') return word.substr(1, word.size() - 2);
    return word;
}

bool number_arg(const std::wstring& text, double& value) {
    wchar_t* end = nullptr;
    value = std::wcstod(text.c_str(), &end);
    // The number must use up the whole word: "12x" stops at the x and is refused. value is written
    // even then, so callers must test the result first.
    return !text.empty() && end && *end == L'\0';
}

}  // namespace

// A tool catalog holding one palette, both named NAME, saved with the tool catalogs.
bool session::cmd_palette(const std::vector<std::wstring>& args) {
    XrTcManager* manager = XrTcGetManager();
    if (!manager) return out_ << L"  no tool-catalog manager\n", false;
    auto* catalog = new XrTcCatalog;
    auto* palette = new XrTcPalette;
    GUID id{};
    // The palette is identified by this id, so two palettes with the same name remain distinct.
    CoCreateGuid(&id);
    palette->SetID(id);
    const std::wstring name = unquoted(args[1]);
    palette->SetName(name);
    catalog->SetName(name);
    // Until this succeeds the palette has no owner, so a failure has to delete both objects.
    if (catalog->AddChild(palette) != Xr::eOk) {
        delete palette;
        delete catalog;
        return out_ << L"  the palette could not be made\n", false;
    }
    // The catalog now owns the palette, so deleting the catalog is enough here. Once the manager
    // has taken the catalog, neither may be deleted by this function.
    if (manager->AddCatalog(catalog) != Xr::eOk) {
        delete catalog;
        return out_ << L"  the catalog could not be added\n", false;
    }
    // A failed save does not take the catalog out of the manager again; it stays listed in memory
    // although the command fails.
    if (manager->SaveCatalogs(XrTcManager::kToolCatalogs, 1) != Xr::eOk)
        return out_ << L"  saving failed: " << manager->LastMessage() << L"\n", false;
    out_ << L"  palette \"" << name << L"\" saved with the tool catalogs\n";
    return true;
}

// The tool catalogs, after loading them again from their files with "load".
bool session::cmd_catalogs(const std::vector<std::wstring>& args) {
    XrTcManager* manager = XrTcGetManager();
    if (!manager) return out_ << L"  no tool-catalog manager\n", false;
    bool all = true;
    if (args.size() > 1 && args[1] == L"load") {
        all = manager->LoadCatalogs(XrTcManager::kToolCatalogs, 1) == Xr::eOk;
        if (all) {
            out_ << L"  loaded from their files\n";
        } else {
            // The other files loaded; a refused one stays on disk as it is.
            std::wstring refused = manager->LastMessage();
            for (size_t at = 0, end; at < refused.size(); at = end + 1) {
                end = refused.find(L'\n', at);
                if (end == std::wstring::npos) end = refused.size();
                out_ << L"  refused: " << refused.substr(at, end - at) << L"\n";
            }
            out_ << L"  the other files loaded\n";
        }
    }
    const int count = manager->CatalogCount(XrTcManager::kToolCatalogs);
    if (count == 0) out_ << L"  (no tool catalogs)\n";
    for (int i = 0; i < count; ++i) list_item(out_, *manager->CatalogAt(XrTcManager::kToolCatalogs, i), 0);
    return all;
}

// A real or an angle as the drawing shows it: unit and precision -1 read the drawing's variables.
bool session::cmd_units(const std::vector<std::wstring>& args) {
    // Two command words share this handler, and the word typed decides between angle and real.
    const bool angle = args[0] == L"angtos";
    double value = 0;
    if (!number_arg(args[1], value)) return out_ << L"  not a number: " << args[1] << L"\n", false;
    // A word left out becomes -1; the precision is handled in the same way.
    const int unit = args.size() > 2 ? _wtoi(args[2].c_str()) : -1;
    const int precision = args.size() > 3 ? _wtoi(args[3].c_str()) : -1;
    wchar_t text[128] = {};
    const int rc = angle ? xrdbAngToS(value, unit, precision, text, 128) : xrdbRToS(value, unit, precision, text, 128);
    // Only 5100 means that text was filled in; any other result is shown as a refusal with its
    // number.
    if (rc != 5100) return out_ << L"  refused (" << rc << L")\n", false;
    out_ << L"  " << text << L"\n";
    return true;
}

}  // namespace shell
