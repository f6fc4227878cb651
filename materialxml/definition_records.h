// Working with definition records: a failed record operation is raised as an error that names
// the record's interface, and new records come from the serializer by their element name.
#pragma once
#include <windows.h>

#include <source_location>
#include <string>

#include "XrDefinition.h"
#include "com/com_ptr.h"
#include "com/hresult.h"
#include "com/owners.h"

namespace mxml {

class record_error : public com::hr_error {
public:
    record_error(HRESULT hr, const IID& record, std::source_location where) noexcept
        : com::hr_error(hr, where), record_(record) {}
    // The interface of the record whose operation failed.
    const IID& record() const noexcept { return record_; }

private:
    IID record_;
};

template <class I>
void check(HRESULT hr, std::source_location where = std::source_location::current()) {
    if (FAILED(hr)) throw record_error(hr, __uuidof(I), where);
}

// Refuses the definition: `why` (a static text) goes into the failure trace with the place.
[[noreturn]] inline void refuse(const char* why, std::source_location where = std::source_location::current()) {
    com::record_failure(E_INVALIDARG, why, where);
    throw com::hr_error(E_INVALIDARG, where);
}

// The serializer component; throws when it cannot be created.
com::com_ptr<IXrDefinitionSerializer> make_serializer();
// A new identifier in registry form, for roots and texture entries.
com::unique_bstr new_identifier();
// Lets go of the serializer's class object that make_serializer keeps (when the module may go).
void release_serializer_factory() noexcept;

// A new record of the kind named by its element name, as interface I.
template <class I>
com::com_ptr<I> make_record(IXrDefinitionSerializer* serializer, const wchar_t* kind) {
    com::com_ptr<IDispatch> record;
    auto name = com::make_bstr(kind);
    check<IXrDefinitionSerializer>(serializer->create(name.get(), record.put()));
    return record.query<I>();
}

// A variant holding the record, for record-valued variant properties.
inline VARIANT dispatch_variant(IDispatch* record) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_DISPATCH;
    V_DISPATCH(&v) = record;
    return v;
}

// A new body record of the kind `kind`, set as the root's body and named after the material.
template <class Body>
com::com_ptr<Body> make_body(IXrDefinitionSerializer* serializer, const wchar_t* kind, IXrDefMaterial* root,
                             const std::wstring& material_name) {
    auto body = make_record<Body>(serializer, kind);
    check<Body>(body->initialize());
    VARIANT holder = dispatch_variant(body.get());
    check<IXrDefMaterial>(root->putref_body(holder));
    auto name = com::make_bstr(material_name);
    check<Body>(body->put_name(name.get()));
    return body;
}

// The interface I of an interface held in a variant (an automation or a plain pointer); null
// when it holds no such record.
template <class I>
com::com_ptr<I> record_in(const VARIANT& v) {
    if (V_VT(&v) == VT_DISPATCH && V_DISPATCH(&v)) return com::com_ptr<IDispatch>(V_DISPATCH(&v)).try_query<I>();
    if (V_VT(&v) == VT_UNKNOWN && V_UNKNOWN(&v)) return com::com_ptr<IUnknown>(V_UNKNOWN(&v)).try_query<I>();
    return {};
}

}  // namespace mxml
