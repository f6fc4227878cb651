// Shell commands over material definitions: records made by kind, a definition read from a file
// or text and shown as its records, and a record graph written out as XML.
#include <objbase.h>

#include <fstream>
#include <sstream>

#include "definition_tree.h"
#include "hostcom/bstr.h"
#include "answer_text.h"
#include "shell_session.h"
#include "text_files.h"

namespace shell {
namespace {

const wchar_t kSerializerProgId[] = L"VeloDefinition.Serializer";

}  // namespace

hostcom::ref<IDispatch> session::definition_serializer() {
    CLSID clsid;
    hostcom::ref<IDispatch> serializer;
    HRESULT hr = CLSIDFromProgID(kSerializerProgId, &clsid);
    if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, serializer.put_void());
    report(hr, L"the definition serializer");
    return serializer;
}

// A new empty record of KIND (its element name), named VAR.
bool session::cmd_defnew(const std::vector<std::wstring>& args) {
    hostcom::ref<IDispatch> serializer = definition_serializer();
    if (!serializer) return false;
    std::vector<hostcom::variant> kind(1);
    V_VT(kind[0].put()) = VT_BSTR;
    V_BSTR(kind[0].ptr()) = SysAllocString(unquoted(args[2]).c_str());
    hostcom::variant record;
    if (!report(invoke(serializer.get(), L"create", DISPATCH_METHOD, kind, record.put()), L"defnew " + args[2]))
        return false;
    if (record.vt() != VT_DISPATCH || !V_DISPATCH(&record.get())) return out_ << L"  no record\n", false;
    objects_[args[1]] = hostcom::ref<IDispatch>(V_DISPATCH(&record.get()));
    return true;
}

// A definition from FILE, or from the text when the argument starts with "<" (quote it with
// single quotes); its root is named VAR and its records are shown.
bool session::cmd_defread(const std::vector<std::wstring>& args) {
    std::wstring source;
    for (size_t i = 2; i < args.size(); ++i) source += (i > 2 ? L" " : L"") + args[i];
    source = unquoted(source);
    std::wstring text;
    if (!source.empty() && source[0] == L'<')
        text = source;
    else if (!read_file(source, text))
        return out_ << L"  cannot read " << source << L"\n", false;
    hostcom::ref<IDispatch> serializer = definition_serializer();
    if (!serializer) return false;
    std::vector<hostcom::variant> xml(1);
    V_VT(xml[0].put()) = VT_BSTR;
    V_BSTR(xml[0].ptr()) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    hostcom::variant root;
    if (!report(invoke(serializer.get(), L"read", DISPATCH_METHOD, xml, root.put()), L"defread")) return false;
    if (root.vt() != VT_DISPATCH || !V_DISPATCH(&root.get())) return out_ << L"  no definition\n", false;
    objects_[args[1]] = hostcom::ref<IDispatch>(V_DISPATCH(&root.get()));
    auto kind_of = [&](IDispatch* record) {
        std::vector<hostcom::variant> arg(1);
        V_VT(arg[0].put()) = VT_DISPATCH;
        V_DISPATCH(arg[0].ptr()) = record;
        record->AddRef();
        hostcom::variant kind;
        invoke(serializer.get(), L"kindOf", DISPATCH_METHOD, arg, kind.put());
        return kind.vt() == VT_BSTR ? hostcom::bstr::text_of(V_BSTR(&kind.get())) : std::wstring();
    };
    write_indented(definition_tree(V_DISPATCH(&root.get()), kind_of));
    return true;
}

// The record graph VAR as XML: shown, or saved in FILE.
bool session::cmd_defwrite(const std::vector<std::wstring>& args) {
    IDispatch* root = object(args[1]);
    if (!root) return false;
    hostcom::ref<IDispatch> serializer = definition_serializer();
    if (!serializer) return false;
    std::vector<hostcom::variant> graph(1);
    V_VT(graph[0].put()) = VT_DISPATCH;
    V_DISPATCH(graph[0].ptr()) = root;
    root->AddRef();
    hostcom::variant xml;
    if (!report(invoke(serializer.get(), L"write", DISPATCH_METHOD, graph, xml.put()), L"defwrite")) return false;
    const std::wstring text = xml.vt() == VT_BSTR ? hostcom::bstr::text_of(V_BSTR(&xml.get())) : std::wstring();
    if (args.size() > 2) {
        const std::wstring path = unquoted(args[2]);
        if (!write_file(path, text)) return out_ << L"  cannot write " << path << L"\n", false;
        out_ << L"  written to " << path << L"\n";
        return true;
    }
    write_indented(text);
    return true;
}

}  // namespace shell
