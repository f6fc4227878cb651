/*
 * Converts single values between definition trees and parameter records, and mappers to and from
 * their table form. When writing, add_parameter makes a value record of the row's type and
 * append_parameter wraps it with the row's name, number and code. When reading, parameter_value
 * accepts whichever number record it finds and converts it to the row's type. mapper_table and
 * mapper_of_table are a pair that must agree on every key, because the reader rejects a table with
 * any of them missing.
 */
#include "procedural_parameters.h"

#include <cstdio>

#include "colour_values.h"

namespace mxml {
namespace {

// The order is shared by the values array in mapper_table and the setters in mapper_of_table;
// change all three together.
constexpr const wchar_t* kMapperInts[] = {L"Projection", L"UTiling", L"VTiling", L"AutoTransform"};

// Indices count from 0, so the first row's last cell is Row0Col3. The buffer holds 15 characters
// and the terminator, ample for the one-digit indices used here.
std::wstring cell_key(int row, int column) {
    wchar_t key[16];
    std::swprintf(key, 16, L"Row%dCol%d", row, column);
    return key;
}

// Integers drop the fraction, so 2.9 becomes 2; a boolean is true for anything but zero.
XrGiVariant number_of_type(parameter_type type, double number) {
    switch (type) {
    case parameter_type::kInteger: return XrGiVariant(static_cast<int>(number));
    case parameter_type::kBoolean: return XrGiVariant(number != 0.0);
    default: return XrGiVariant(number);
    }
}

}  // namespace

// The row decides the type of the result, not the record: a FloatValue of 3.0 under an integer row
// such as Holes gives the integer 3.
XrGiVariant parameter_value(IXrDefParameter* parameter, const parameter_row& row) {
    com::unique_variant value;
    check<IXrDefParameter>(parameter->get_value(value.put()));
    if (row.type == parameter_type::kColour)
        return XrGiVariant(host_colour(record_in<IXrDefColourHolder>(*value.get()).get()).color());
    // Stays zero when the value is none of the three number records, so such a parameter reads as
    // 0, 0.0 or false.
    double number = 0.0;
    if (auto f = record_in<IXrDefFloatValue>(*value.get())) {
        float v = 0;
        check<IXrDefFloatValue>(f->get_value(&v));
        number = v;
    } else if (auto i = record_in<IXrDefIntegerValue>(*value.get())) {
        long v = 0;
        check<IXrDefIntegerValue>(i->get_value(&v));
        number = v;
    } else if (auto b = record_in<IXrDefBooleanValue>(*value.get())) {
        VARIANT_BOOL v = VARIANT_FALSE;
        check<IXrDefBooleanValue>(b->get_value(&v));
        number = v != VARIANT_FALSE ? 1.0 : 0.0;
    }
    return number_of_type(row.type, number);
}

namespace {

// Wraps a value in a parameter record and adds it to the list once name, number, kind code and
// value are set. A record without a parameter list is an error.
void append_parameter(IXrDefProcedural* record, IXrDefinitionSerializer* serializer, const parameter_row& row,
                     IDispatch* value) {
    auto parameter = make_record<IXrDefParameter>(serializer, L"Parameter");
    auto name = com::make_bstr(row.name);
    check<IXrDefParameter>(parameter->put_name(name.get()));
    check<IXrDefParameter>(parameter->put_number(row.number));
    check<IXrDefParameter>(parameter->put_valueKind(row.code));
    check<IXrDefParameter>(parameter->putref_value(dispatch_variant(value)));
    com::com_ptr<IXrDefRecordList> parameters;
    check<IXrDefProcedural>(record->get_parameters(parameters.put()));
    if (!parameters) throw record_error(E_POINTER, __uuidof(IXrDefProcedural), std::source_location::current());
    check<IXrDefRecordList>(parameters->add(parameter.query<IDispatch>().get()));
}

}  // namespace

// The row's type chooses the value record, and the tree's variant is converted to suit it.
void add_parameter(IXrDefProcedural* record, IXrDefinitionSerializer* serializer, const parameter_row& row,
                  const XrGiVariant& value) {
    switch (row.type) {
    case parameter_type::kColour:
        add_colour_parameter(record, serializer, row, XrGiMaterialColor(value.asColor()));
        return;
    case parameter_type::kFloat: {
        auto v = make_record<IXrDefFloatValue>(serializer, L"FloatValue");
        // The record stores a float, so a double from the tree loses precision here.
        check<IXrDefFloatValue>(v->put_value(static_cast<float>(value.asDouble())));
        append_parameter(record, serializer, row, v.query<IDispatch>().get());
        return;
    }
    case parameter_type::kInteger: {
        auto v = make_record<IXrDefIntegerValue>(serializer, L"IntegerValue");
        check<IXrDefIntegerValue>(v->put_value(value.asInt()));
        append_parameter(record, serializer, row, v.query<IDispatch>().get());
        return;
    }
    case parameter_type::kBoolean: {
        auto v = make_record<IXrDefBooleanValue>(serializer, L"BooleanValue");
        // A tree may hold a switch as a number: a boolean is taken as it is, anything else is true
        // when not zero, so 1 gives true.
        const bool flag = value.type() == XrGiVariant::kBoolean ? value.asBoolean() : value.asDouble() != 0.0;
        check<IXrDefBooleanValue>(v->put_value(flag ? VARIANT_TRUE : VARIANT_FALSE));
        append_parameter(record, serializer, row, v.query<IDispatch>().get());
        return;
    }
    }
}

// Takes a colour that is already a XrGiMaterialColor, so no variant is needed; add_parameter sends
// its colour rows through here too.
void add_colour_parameter(IXrDefProcedural* record, IXrDefinitionSerializer* serializer, const parameter_row& row,
                        const XrGiMaterialColor& colour) {
    auto holder = colour_value(colour, serializer);
    append_parameter(record, serializer, row, holder.query<IDispatch>().get());
}

// Writes four integers and the 16 cells of the transform in a nested table, the full set
// mapper_of_table asks for.
XrGiVariant mapper_table(const XrGiMapper& mapper) {
    XrGiVariant table = XrGiVariant::table();
    const int values[] = {mapper.projection(), mapper.uTiling(), mapper.vTiling(), mapper.autoTransform()};
    for (int i = 0; i < 4; ++i) table.setElem(kMapperInts[i], XrGiVariant(values[i]));
    XrGiVariant transform = XrGiVariant::table();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) transform.setElem(cell_key(r, c).c_str(), XrGiVariant(mapper.transform().entry[r][c]));
    table.setElem(L"Transform", transform);
    return table;
}

// All or nothing: a null table, a missing integer or a missing cell gives no mapper, so callers
// can pass the result of getElem directly and keep their own mapping when nothing comes back.
std::optional<XrGiMapper> mapper_of_table(const XrGiVariant* table) {
    if (!table || table->type() != XrGiVariant::kTable) return std::nullopt;
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const XrGiVariant* v = table->getElem(kMapperInts[i]);
        if (!v) return std::nullopt;
        values[i] = v->asInt();
    }
    const XrGiVariant* transform = table->getElem(L"Transform");
    if (!transform || transform->type() != XrGiVariant::kTable) return std::nullopt;
    XrGeMatrix3d matrix;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const XrGiVariant* cell = transform->getElem(cell_key(r, c).c_str());
            if (!cell) return std::nullopt;
            matrix.entry[r][c] = cell->asDouble();
        }
    // Built after every value has been found, so no half-filled mapper is returned.
    XrGiMapper mapper;
    mapper.setProjection(values[0]);
    mapper.setUTiling(values[1]);
    mapper.setVTiling(values[2]);
    mapper.setAutoTransform(values[3]);
    mapper.setTransform(matrix);
    return mapper;
}

// Joins name and number without a separator: Key and 3 give Key3.
std::wstring numbered(const wchar_t* name, int number) { return name + std::to_wstring(number); }

}  // namespace mxml
