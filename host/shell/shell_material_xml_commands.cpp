// Shell commands that carry a material between drawings as a material definition: a material
// written as the definition's XML, definition XML read into a new material, and two materials of
// any drawings compared field by field.
#include <windows.h>

#include "db/database/XrDbDatabase.h"
#include "db/dictionaries/XrDbDictionary.h"
#include "db/materials/XrDbMaterial.h"
#include "db/xdata/XrDbRegAppTable.h"
#include "ed/XrApDocument.h"
#include "answer_text.h"
#include "hostcom/bstr.h"
#include "material_text.h"
#include "material_xml_export.h"
#include "shell_session.h"
#include "text_files.h"

namespace shell {
namespace {

// The material `name` of the drawing titled `drawing` (the current drawing for an empty title).
XrDbObjectId materialId(const std::wstring& drawing, const std::wstring& name) {
    XrApDocument* doc = xrCurDoc();
    if (!drawing.empty()) {
        doc = nullptr;
        for (XrApDocument* d : xrDocManager()->documents())
            if (_wcsicmp(d->title().c_str(), drawing.c_str()) == 0) doc = d;
    }
    XrDbObjectId id;
    if (!doc) return id;
    XrDbObjectPointer<XrDbDictionary> dict(doc->database()->materialDictionaryId(), XrDb::kForRead);
    if (dict) dict->getAt(name.c_str(), id);
    return id;
}

HMODULE module() { return GetModuleHandleW(L"XrVodozEzi.dll"); }

}  // namespace

// The material NAME of the current drawing as its definition's XML: shown, or saved in FILE.
bool session::cmd_mxexport(const std::vector<std::wstring>& args) {
    auto exporter = module() ? vodozezi::material_xml_exporter(module()) : nullptr;
    if (!exporter) return out_ << L"  the module is not loaded\n", false;
    const XrDbObjectId id = materialId(L"", args[1]);
    if (id.isNull()) return out_ << L"  no material \"" << args[1] << L"\"\n", false;
    hostcom::bstr xml;
    if (!report(exporter(&id, xml.put()), L"mxexport " + args[1])) return false;
    if (args.size() > 2) {
        const std::wstring path = unquoted(args[2]);
        if (!write_file(path, xml.str())) return out_ << L"  cannot write " << path << L"\n", false;
        out_ << L"  written to " << path << L"\n";
        return true;
    }
    write_indented(xml.str());
    return true;
}

// A new material NAME of the current drawing from the definition in FILE (or the text itself
// when it starts with "<"); a refused definition leaves no material behind.
bool session::cmd_mximport(const std::vector<std::wstring>& args) {
    auto importer = module() ? vodozezi::material_xml_importer(module()) : nullptr;
    if (!importer) return out_ << L"  the module is not loaded\n", false;
    XrApDocument* doc = xrCurDoc();
    if (!doc) return out_ << L"  no drawing\n", false;
    std::wstring source;
    for (size_t i = 2; i < args.size(); ++i) source += (i > 2 ? L" " : L"") + args[i];
    source = unquoted(source);
    std::wstring text;
    if (!source.empty() && source[0] == L'<') text = source;
    else if (!read_file(source, text)) return out_ << L"  cannot read " << source << L"\n", false;
    if (Xr::ErrorStatus es = xrdbRegApp(doc->database(), L"VELO"); es != Xr::eOk)
        return out_ << L"  the application could not be registered: " << xrStatusText(es) << L"\n", false;
    XrDbObjectId id;
    {
        XrDbObjectPointer<XrDbDictionary> dict(doc->database()->materialDictionaryId(), XrDb::kForWrite);
        if (!dict) return out_ << L"  the material dictionary does not open\n", false;
        auto* material = new XrDbMaterial;
        if (Xr::ErrorStatus es = dict->setAt(args[1].c_str(), material, id); es != Xr::eOk) {
            delete material;
            return out_ << L"  refused: " << xrStatusText(es) << L"\n", false;
        }
    }
    hostcom::bstr xml(text);
    if (report(importer(&id, xml.get()), L"mximport " + args[1])) {
        out_ << L"  material \"" << args[1] << L"\" imported\n";
        return true;
    }
    XrDbObjectPointer<XrDbDictionary> dict(doc->database()->materialDictionaryId(), XrDb::kForWrite);
    if (dict) dict->remove(args[1].c_str());
    XrDbObjectPointer<XrDbMaterial> fresh(id, XrDb::kForWrite);
    if (fresh) fresh->erase();
    return false;
}

// Two materials, each named by its drawing's title and its name, field by field; true when
// every field but the name is the same.
bool session::cmd_mxcompare(const std::vector<std::wstring>& args) {
    const XrDbObjectId a = materialId(args[1], args[2]), b = materialId(args[3], args[4]);
    if (a.isNull() || b.isNull())
        return out_ << L"  no material \"" << (a.isNull() ? args[2] : args[4]) << L"\" in that drawing\n", false;
    XrDbObjectPointer<XrDbMaterial> first(a, XrDb::kForRead), second(b, XrDb::kForRead);
    if (!first || !second) return out_ << L"  the materials do not open\n", false;
    const auto left = materialFields(*first.get()), right = materialFields(*second.get());
    int differ = 0;
    for (size_t i = 0; i < left.size(); ++i) {
        const bool same = left[i].second == right[i].second;
        if (!same && left[i].first != L"name") ++differ;
        out_ << L"  " << (same ? L"= " : L"! ") << left[i].first << L": " << left[i].second;
        if (!same) out_ << L"  |  " << right[i].second;
        out_ << L"\n";
    }
    out_ << L"  " << differ << L" field(s) differ\n";
    return differ == 0;
}

}  // namespace shell
