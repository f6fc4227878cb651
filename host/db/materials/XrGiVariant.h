// A value tree the graphics layer describes generic textures with: a boolean, an integer, a
// real, a colour, a text, or a table of named values (each of them a variant again). Tables keep
// their keys in the order they were first set; keys are compared exactly. Two variants are equal
// when they hold the same kind and value; tables when they hold the same keys with equal values,
// in any order.
#pragma once
#include <memory>
#include <string>

#include "db/XrStatus.h"
#include "db/color/XrCmColor.h"
#include "db/xrdb_api.h"

class XRDB_API XrGiVariant {
public:
    enum VariantType { kUndefined = 0, kBoolean = 1, kInt = 2, kDouble = 3, kColor = 4, kString = 5, kTable = 6 };

    XrGiVariant();
    explicit XrGiVariant(bool value);
    explicit XrGiVariant(int value);
    explicit XrGiVariant(double value);
    explicit XrGiVariant(const XrCmColor& value);
    explicit XrGiVariant(const wchar_t* value);
    XrGiVariant(const XrGiVariant& other);
    XrGiVariant(XrGiVariant&& other) noexcept;
    XrGiVariant& operator=(const XrGiVariant& other);
    XrGiVariant& operator=(XrGiVariant&& other) noexcept;
    ~XrGiVariant();

    // An empty table.
    static XrGiVariant table();

    VariantType type() const { return type_; }
    // Each setter makes the variant that kind (a table's elements go).
    void set(bool value);
    void set(int value);
    void set(double value);
    void set(const XrCmColor& value);
    void set(const wchar_t* value);
    // The value as that kind: false, 0, 0.0, the default colour or an empty text when the
    // variant holds another kind (integers and reals read as each other).
    bool asBoolean() const;
    int asInt() const;
    double asDouble() const;
    XrCmColor asColor() const;
    const std::wstring& asString() const;

    // Table elements. A variant that is not a table has none; setting an element on an
    // undefined variant makes it a table, on any other kind answers eNotApplicable.
    int getElemCount() const;
    // The element at `index` (0 first, in the order of the keys); null outside the table.
    const XrGiVariant* getElem(int index, std::wstring* key = nullptr) const;
    // The element of that key, or null.
    const XrGiVariant* getElem(const wchar_t* key) const;
    XrGiVariant* getElem(const wchar_t* key);
    // Sets or replaces the element (a copy); eInvalidInput for a null or empty key.
    Xr::ErrorStatus setElem(const wchar_t* key, const XrGiVariant& value);
    // eKeyNotFound when the table has no such key.
    Xr::ErrorStatus deleteElem(const wchar_t* key);

    bool operator==(const XrGiVariant& other) const;
    bool operator!=(const XrGiVariant& other) const { return !(*this == other); }

    struct Table;

private:
    void clear();

    VariantType type_ = kUndefined;
    bool bool_ = false;
    int int_ = 0;
    double double_ = 0.0;
    XrCmColor color_;
    std::wstring string_;
    std::unique_ptr<Table> table_;
};
