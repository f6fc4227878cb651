// The serializer as a client sees it: made through its registered class, records reached by late
// binding, and the error info a refusal leaves.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XrDefinition.h"
#include "hostcom/bstr.h"
#include "hostcom/ref.h"
#include "hostcom/variant.h"

namespace defser_test {

// An owned VARIANT that can be handed back from a function.
class Var {
public:
    Var() { VariantInit(&v_); }
    ~Var() { VariantClear(&v_); }
    Var(Var&& other) noexcept : v_(other.v_) { VariantInit(&other.v_); }
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
    Var& operator=(Var&&) = delete;
    const VARIANT& get() const { return v_; }
    VARTYPE vt() const { return V_VT(&v_); }
    VARIANT* put() {
        VariantClear(&v_);
        return &v_;
    }
    // The record held (null when none is).
    IDispatch* record() const { return V_VT(&v_) == VT_DISPATCH ? V_DISPATCH(&v_) : nullptr; }

private:
    VARIANT v_;
};

// Every record kind's element name: the names other readers rely on and our own.
extern const std::vector<std::wstring> kRecordElements;

class DefSerTest : public testing::Test {
protected:
    void SetUp() override;

    hostcom::ref<IDispatch> create(const std::wstring& kind);
    // Late-bound property get and put (put by reference for records).
    Var get(IDispatch* record, const std::wstring& name);
    HRESULT put(IDispatch* record, const std::wstring& name, const VARIANT& value);
    HRESULT putRecord(IDispatch* record, const std::wstring& name, IDispatch* value);
    void add(IDispatch* record, const std::wstring& list, IDispatch* item);

    std::wstring write(IDispatch* root);
    // S_OK and the root, or the failure with an empty variant.
    HRESULT read(const std::wstring& xml, hostcom::variant& root);

    hostcom::ref<IXrDefinitionSerializer> serializer_;
};

// The thread's error info: its source interface and text (GUID_NULL when there is none).
struct ErrorInfo {
    GUID source = GUID_NULL;
    std::wstring text;
};
ErrorInfo takeErrorInfo();

// The whole graph below `record` as canonical text, walked through the records' own type
// information (independent of the XML).
std::wstring dump(IDispatch* record);
// Sets every scalar property of `record` to values picked from tables of awkward values.
void fillScalars(IDispatch* record, int& seed);

VARIANT floatValue(float v);
VARIANT longValue(LONG v);
VARIANT textValue(const wchar_t* text);  // the caller frees it (VariantClear)

}  // namespace defser_test
