/*
 * Converts parameter values and texture mappers between records and the variants of a definition
 * tree, in both directions. Reading accepts whichever value record is present and turns it into
 * the type the table row asks for; writing picks the value record by that type and appends a
 * finished parameter to the record's list. A mapper becomes a table of four integers and a nested
 * table of sixteen matrix cells, and is read back only if the table is complete. Both mapper
 * functions share the same key names, so the two must change together.
 */
#include "procedural_parameters.h"

#include <cstdio>

#include "colour_values.h"

namespace mxml {
namespace {

// The order is a contract: mapperTable fills its values and mapperOfTable calls its setters by the
// same positions.
constexpr const wchar_t* kMapperInts[] = {L"Projection", L"UTiling", L"VTiling", L"AutoTransform"};

// Rows and columns count from 0, as in Row0Col3. With indices up to 3 the key takes 8 characters
// and a null, well within the 16.
std::wstring cellKey(int row, int column) {
    wchar_t key[16];
    std::swprintf(key, 16, L"Row%dCol%d", row, column);
    return key;
}

// Integers are cut towards zero, so 2.9 gives 2 and -2.9 gives -2; for a boolean, whatever is not
// zero is true.
XrGiVariant numberOfType(ParameterType type, double number) {
    switch (type) {
    case ParameterType::kInteger: return XrGiVariant(static_cast<int>(number));
    case ParameterType::kBoolean: return XrGiVariant(number != 0.0);
    default: return XrGiVariant(number);
    }
}

}  // namespace

// The row's type decides the result, not the kind of value record found: an integer record holding
// 3 gives 3.0 for a float row, and a float record holding 2.5 gives 2 for an integer row. A value
// that is none of the three number records gives 0 or false.
XrGiVariant parameterValue(IXrDefParameter* parameter, const ParameterRow& row) {
    com::unique_variant value;
    check<IXrDefParameter>(parameter->get_value(value.put()));
    if (row.type == ParameterType::kColour)
        return XrGiVariant(hostColour(recordIn<IXrDefColourHolder>(*value.get()).get()).color());
    double number = 0.0;
    if (auto f = recordIn<IXrDefFloatValue>(*value.get())) {
        float v = 0;
        check<IXrDefFloatValue>(f->get_value(&v));
        number = v;
    } else if (auto i = recordIn<IXrDefIntegerValue>(*value.get())) {
        long v = 0;
        check<IXrDefIntegerValue>(i->get_value(&v));
        number = v;
    } else if (auto b = recordIn<IXrDefBooleanValue>(*value.get())) {
        VARIANT_BOOL v = VARIANT_FALSE;
        check<IXrDefBooleanValue>(b->get_value(&v));
        number = v != VARIANT_FALSE ? 1.0 : 0.0;
    }
    return numberOfType(row.type, number);
}

namespace {

// The parameter is filled in completely before it joins the list, so a failing put leaves no
// half-written entry there. The record must already own a parameter list; a null one is an error
// and none is created.
void appendParameter(IXrDefProcedural* record, IXrDefinitionSerializer* serializer, const ParameterRow& row,
                     IDispatch* value) {
    auto parameter = makeRecord<IXrDefParameter>(serializer, L"Parameter");
    auto name = com::make_bstr(row.name);
    check<IXrDefParameter>(parameter->put_name(name.get()));
    check<IXrDefParameter>(parameter->put_number(row.number));
    check<IXrDefParameter>(parameter->put_valueKind(row.code));
    check<IXrDefParameter>(parameter->putref_value(dispatchVariant(value)));
    com::com_ptr<IXrDefRecordList> parameters;
    check<IXrDefProcedural>(record->get_parameters(parameters.put()));
    if (!parameters) throw record_error(E_POINTER, __uuidof(IXrDefProcedural), std::source_location::current());
    check<IXrDefRecordList>(parameters->add(parameter.query<IDispatch>().get()));
}

}  // namespace

// Appends without looking for an existing parameter of that number, so calling twice for one row
// adds two entries.
void addParameter(IXrDefProcedural* record, IXrDefinitionSerializer* serializer, const ParameterRow& row,
                  const XrGiVariant& value) {
    switch (row.type) {
    case ParameterType::kColour:
        addColourParameter(record, serializer, row, XrGiMaterialColor(value.asColor()));
        return;
    case ParameterType::kFloat: {
        auto v = makeRecord<IXrDefFloatValue>(serializer, L"FloatValue");
        // Narrows to the record's single precision, so a value may come back slightly changed when
        // read again.
        check<IXrDefFloatValue>(v->put_value(static_cast<float>(value.asDouble())));
        appendParameter(record, serializer, row, v.query<IDispatch>().get());
        return;
    }
    case ParameterType::kInteger: {
        auto v = makeRecord<IXrDefIntegerValue>(serializer, L"IntegerValue");
        check<IXrDefIntegerValue>(v->put_value(value.asInt()));
        appendParameter(record, serializer, row, v.query<IDispatch>().get());
        return;
    }
    case ParameterType::kBoolean: {
        auto v = makeRecord<IXrDefBooleanValue>(serializer, L"BooleanValue");
        // A variant that isn't a boolean is judged as a number, so 1 or 0.5 counts as true and 0
        // as false.
        const bool flag = value.type() == XrGiVariant::kBoolean ? value.asBoolean() : value.asDouble() != 0.0;
        check<IXrDefBooleanValue>(v->put_value(flag ? VARIANT_TRUE : VARIANT_FALSE));
        appendParameter(record, serializer, row, v.query<IDispatch>().get());
        return;
    }
    }
}

// Also the route addParameter takes for colour rows, after wrapping the plain colour in a material
// colour.
void addColourParameter(IXrDefProcedural* record, IXrDefinitionSerializer* serializer, const ParameterRow& row,
                        const XrGiMaterialColor& colour) {
    auto holder = colourValue(colour, serializer);
    appendParameter(record, serializer, row, holder.query<IDispatch>().get());
}

// Writes every key that mapperOfTable requires, so a table made here can be read back.
XrGiVariant mapperTable(const XrGiMapper& mapper) {
    XrGiVariant table = XrGiVariant::table();
    const int values[] = {mapper.projection(), mapper.uTiling(), mapper.vTiling(), mapper.autoTransform()};
    for (int i = 0; i < 4; ++i) table.setElem(kMapperInts[i], XrGiVariant(values[i]));
    XrGiVariant transform = XrGiVariant::table();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) transform.setElem(cellKey(r, c).c_str(), XrGiVariant(mapper.transform().entry[r][c]));
    table.setElem(L"Transform", transform);
    return table;
}

// All or nothing: a null table, a missing integer, a missing Transform or one missing cell gives
// no mapper, never one part filled. Null is accepted so that the result of getElem can be passed
// straight in.
std::optional<XrGiMapper> mapperOfTable(const XrGiVariant* table) {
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
            const XrGiVariant* cell = transform->getElem(cellKey(r, c).c_str());
            if (!cell) return std::nullopt;
            matrix.entry[r][c] = cell->asDouble();
        }
    XrGiMapper mapper;
    mapper.setProjection(values[0]);
    mapper.setUTiling(values[1]);
    mapper.setVTiling(values[2]);
    mapper.setAutoTransform(values[3]);
    mapper.setTransform(matrix);
    return mapper;
}

// Callers raise their index before the call, so their names start at 1, as in Key1 or Flag1.
std::wstring numbered(const wchar_t* name, int number) { return name + std::to_wstring(number); }

}  // namespace mxml
