#include "XrGiVariant.h"

#include <utility>
#include <vector>

struct XrGiVariant::Table {
    std::vector<std::pair<std::wstring, XrGiVariant>> elements;

    std::pair<std::wstring, XrGiVariant>* find(const wchar_t* key) {
        for (auto& e : elements)
            if (e.first == key) return &e;
        return nullptr;
    }
};

XrGiVariant::XrGiVariant() = default;
XrGiVariant::XrGiVariant(bool value) { set(value); }
XrGiVariant::XrGiVariant(int value) { set(value); }
XrGiVariant::XrGiVariant(double value) { set(value); }
XrGiVariant::XrGiVariant(const XrCmColor& value) { set(value); }
XrGiVariant::XrGiVariant(const wchar_t* value) { set(value); }

XrGiVariant::XrGiVariant(const XrGiVariant& other)
    : type_(other.type_), bool_(other.bool_), int_(other.int_), double_(other.double_), color_(other.color_),
      string_(other.string_), table_(other.table_ ? std::make_unique<Table>(*other.table_) : nullptr) {}
XrGiVariant::XrGiVariant(XrGiVariant&& other) noexcept = default;
XrGiVariant& XrGiVariant::operator=(const XrGiVariant& other) {
    if (this != &other) {
        XrGiVariant copy(other);  // throws before anything changes
        *this = std::move(copy);
    }
    return *this;
}
XrGiVariant& XrGiVariant::operator=(XrGiVariant&& other) noexcept = default;
XrGiVariant::~XrGiVariant() = default;

XrGiVariant XrGiVariant::table() {
    XrGiVariant v;
    v.type_ = kTable;
    v.table_ = std::make_unique<Table>();
    return v;
}

void XrGiVariant::clear() {
    table_.reset();
    string_.clear();
    bool_ = false;
    int_ = 0;
    double_ = 0.0;
    color_ = XrCmColor();
}

void XrGiVariant::set(bool value) {
    clear();
    type_ = kBoolean;
    bool_ = value;
}
void XrGiVariant::set(int value) {
    clear();
    type_ = kInt;
    int_ = value;
}
void XrGiVariant::set(double value) {
    clear();
    type_ = kDouble;
    double_ = value;
}
void XrGiVariant::set(const XrCmColor& value) {
    XrCmColor copy(value);
    clear();
    type_ = kColor;
    color_ = std::move(copy);
}
void XrGiVariant::set(const wchar_t* value) {
    std::wstring copy(value ? value : L"");
    clear();
    type_ = kString;
    string_ = std::move(copy);
}

bool XrGiVariant::asBoolean() const { return type_ == kBoolean && bool_; }
int XrGiVariant::asInt() const {
    if (type_ == kInt) return int_;
    if (type_ == kDouble) return static_cast<int>(double_);
    return 0;
}
double XrGiVariant::asDouble() const {
    if (type_ == kDouble) return double_;
    if (type_ == kInt) return int_;
    return 0.0;
}
XrCmColor XrGiVariant::asColor() const { return type_ == kColor ? color_ : XrCmColor(); }
const std::wstring& XrGiVariant::asString() const {
    static const std::wstring none;
    return type_ == kString ? string_ : none;
}

int XrGiVariant::getElemCount() const { return table_ ? static_cast<int>(table_->elements.size()) : 0; }

const XrGiVariant* XrGiVariant::getElem(int index, std::wstring* key) const {
    if (index < 0 || index >= getElemCount()) return nullptr;
    const auto& e = table_->elements[static_cast<std::size_t>(index)];
    if (key) *key = e.first;
    return &e.second;
}

const XrGiVariant* XrGiVariant::getElem(const wchar_t* key) const {
    return const_cast<XrGiVariant*>(this)->getElem(key);
}

XrGiVariant* XrGiVariant::getElem(const wchar_t* key) {
    if (!table_ || !key) return nullptr;
    auto* e = table_->find(key);
    return e ? &e->second : nullptr;
}

Xr::ErrorStatus XrGiVariant::setElem(const wchar_t* key, const XrGiVariant& value) {
    if (!key || !*key) return Xr::eInvalidInput;
    if (type_ == kUndefined) *this = table();
    if (type_ != kTable) return Xr::eNotApplicable;
    try {
        XrGiVariant copy(value);  // `value` may be an element of this very table
        if (auto* e = table_->find(key)) {
            e->second = std::move(copy);
        } else {
            table_->elements.emplace_back(key, std::move(copy));
        }
    } catch (...) {
        return Xr::eOutOfMemory;
    }
    return Xr::eOk;
}

Xr::ErrorStatus XrGiVariant::deleteElem(const wchar_t* key) {
    if (!table_ || !key) return Xr::eKeyNotFound;
    auto& list = table_->elements;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == key) {
            list.erase(it);
            return Xr::eOk;
        }
    return Xr::eKeyNotFound;
}

bool XrGiVariant::operator==(const XrGiVariant& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
    case kUndefined: return true;
    case kBoolean: return bool_ == other.bool_;
    case kInt: return int_ == other.int_;
    case kDouble: return double_ == other.double_;
    case kColor: return color_ == other.color_;
    case kString: return string_ == other.string_;
    case kTable: {
        if (getElemCount() != other.getElemCount()) return false;
        for (const auto& e : table_->elements) {
            const XrGiVariant* theirs = other.getElem(e.first.c_str());
            if (!theirs || !(e.second == *theirs)) return false;
        }
        return true;
    }
    }
    return false;
}
