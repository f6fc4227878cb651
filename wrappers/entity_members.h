// The host's common object and entity members of an entity wrapper, handed to the host's
// automation functions with the wrapper's object reference (and, where they need it, the
// application object). Derived supplies object_ref(), application() and bound_id(); the
// database and document members answer for the database of the bound id.
#pragma once
#include "ax/VeloBaseObject.h"
#include "ax/XrAxAutomation.h"
#include "com/com_ptr.h"
#include "com/dispatch.h"
#include "db/database/XrDbDatabase.h"
#include "common/real_values.h"
#include "rx/xrrx_modules.h"

#include <initializer_list>

template <class Derived, class Iface, const IID* Iid, com::dispatch_options Options>
class entity_members : public com::dispatch_impl<Iface, Iid, Options> {
public:
    // Object members.
    STDMETHOD(get_Handle)(BSTR* handle) noexcept override {
        return com::guard([&] { return XrAxGetHandle(ref(), handle); });
    }
    STDMETHOD(get_ObjectName)(BSTR* name) noexcept override {
        return com::guard([&] { return XrAxGetObjectName(ref(), name); });
    }
    STDMETHOD(GetXData)(BSTR app, VARIANT* types, VARIANT* values) noexcept override {
        return com::guard([&] { return XrAxGetXData(ref(), app, types, values); });
    }
    STDMETHOD(SetXData)(VARIANT types, VARIANT values) noexcept override {
        return com::guard([&]() -> HRESULT {
            RETURN_IF_FAILED(real_values::checked(types));
            RETURN_IF_FAILED(real_values::checked(values));
            return XrAxSetXData(ref(), types, values);
        });
    }
    STDMETHOD(Delete)() noexcept override { return com::guard([&] { return XrAxErase(ref()); }); }
    STDMETHOD(get_ObjectID)(LONGLONG* id) noexcept override {
        return com::guard([&]() -> HRESULT {
            if (!id) return E_POINTER;
            *id = ref().objectId().asOldId();
            return S_OK;
        });
    }
    STDMETHOD(get_Application)(IDispatch** app) noexcept override {
        return com::guard([&]() -> HRESULT {
            if (!app) return E_POINTER;
            *app = self().application();
            if (!*app) return E_FAIL;
            (*app)->AddRef();
            return S_OK;
        });
    }
    STDMETHOD(get_HasExtensionDictionary)(VARIANT_BOOL* has) noexcept override {
        return com::guard([&] { return XrAxHasExtensionDictionary(ref(), has); });
    }
    STDMETHOD(GetExtensionDictionary)(IDispatch** dictionary) noexcept override {
        return com::guard([&] { return XrAxGetExtensionDictionary(ref(), self().application(), dictionary); });
    }
    STDMETHOD(get_OwnerID)(LONGLONG* owner) noexcept override {
        return com::guard([&] { return XrAxGetOwnerId(ref(), owner); });
    }
    STDMETHOD(Erase)() noexcept override { return com::guard([&] { return Delete(); }); }
    STDMETHOD(get_Database)(IDispatch** database) noexcept override {
        return com::guard([&]() -> HRESULT {
            XrDbDatabase* db = self().bound_id().database();
            if (self().bound_id().isNull() || !db) return RaiseXrxException(*Iid, 0, Xr::eNoDatabase);
            if (!database) return E_POINTER;
            com::com_ptr<IDispatch> intermediate;
            RETURN_IF_FAILED(XrAxGetDatabase(db, self().application(), intermediate.put()));
            com::com_ptr<IDispatch> typed = intermediate.try_query<IDispatch>(IID_IVeloDatabase_);
            *database = typed.detach();
            return *database ? S_OK : E_NOINTERFACE;
        });
    }
    STDMETHOD(get_Document)(IDispatch** document) noexcept override {
        return com::guard([&]() -> HRESULT {
            XrDbDatabase* db = self().bound_id().database();
            if (self().bound_id().isNull() || !db) return RaiseXrxException(*Iid, 0, Xr::eNoDatabase);
            if (!document) return E_POINTER;
            IDispatch* doc = XrAxGetOleLinkManager()->GetDocIDispatch(db);
            if (!doc) return RaiseXrxException(*Iid, 0, Xr::eNoDocumentFound);
            doc->AddRef();
            *document = doc;
            return S_OK;
        });
    }

    // Entity members.
    STDMETHOD(get_TrueColor)(IVeloXrCmColor** c) noexcept override {
        return com::guard([&] { return XrAxGetTrueColor(ref(), c); });
    }
    STDMETHOD(put_TrueColor)(IVeloXrCmColor* c) noexcept override {
        return com::guard([&] { return XrAxPutTrueColor(ref(), c); });
    }
    STDMETHOD(get_Layer)(BSTR* v) noexcept override { return com::guard([&] { return XrAxGetLayer(ref(), v); }); }
    STDMETHOD(put_Layer)(BSTR v) noexcept override { return com::guard([&] { return XrAxPutLayer(ref(), v); }); }
    STDMETHOD(get_Linetype)(BSTR* v) noexcept override { return com::guard([&] { return XrAxGetLinetype(ref(), v); }); }
    STDMETHOD(put_Linetype)(BSTR v) noexcept override { return com::guard([&] { return XrAxPutLinetype(ref(), v); }); }
    STDMETHOD(get_LinetypeScale)(VELOUNITLESS* v) noexcept override {
        return com::guard([&] { return XrAxGetLinetypeScale(ref(), v); });
    }
    STDMETHOD(put_LinetypeScale)(VELOUNITLESS v) noexcept override {
        return com::guard([&]() -> HRESULT {
            RETURN_IF_FAILED(real_values::checked(v));
            return XrAxPutLinetypeScale(ref(), v);
        });
    }
    STDMETHOD(get_Visible)(VARIANT_BOOL* v) noexcept override {
        return com::guard([&] { return XrAxGetVisible(ref(), v); });
    }
    STDMETHOD(put_Visible)(VARIANT_BOOL v) noexcept override {
        return com::guard([&] { return XrAxPutVisible(ref(), v); });
    }
    STDMETHOD(ArrayPolar)(int count, double angle, VARIANT center, VARIANT* objects) noexcept override {
        return com::guard([&]() -> HRESULT {
            RETURN_IF_FAILED(real_values::checked(angle));
            RETURN_IF_FAILED(real_values::checked(center));
            return XrAxArrayPolar(ref(), self().application(), count, angle, center, objects);
        });
    }
    STDMETHOD(ArrayRectangular)(int rows, int columns, int levels, double rowSpacing, double columnSpacing,
                                double levelSpacing, VARIANT* objects) noexcept override {
        return com::guard([&]() -> HRESULT {
            RETURN_IF_FAILED(real_values::checked(rowSpacing, columnSpacing, levelSpacing));
            return XrAxArrayRectangular(ref(), self().application(), rows, columns, levels, rowSpacing, columnSpacing,
                                        levelSpacing, objects);
        });
    }
    STDMETHOD(Highlight)(VARIANT_BOOL on) noexcept override {
        return com::guard([&] { return XrAxHighlight(ref(), on); });
    }
    STDMETHOD(Copy)(IDispatch** copy) noexcept override {
        return com::guard([&] { return XrAxCopy(ref(), self().application(), copy, XrDbObjectId::kNull); });
    }
    STDMETHOD(Move)(VARIANT from, VARIANT to) noexcept override {
        return com::guard([&]() -> HRESULT {
            RETURN_IF_FAILED(all_finite({&from, &to}));
            return XrAxMove(ref(), from, to);
        });
    }
    STDMETHOD(Rotate)(VARIANT base, double angle) noexcept override {
        return com::guard([&]() -> HRESULT {
            RETURN_IF_FAILED(real_values::checked(angle));
            RETURN_IF_FAILED(real_values::checked(base));
            return XrAxRotate(ref(), base, angle);
        });
    }
    STDMETHOD(Rotate3D)(VARIANT p1, VARIANT p2, double angle) noexcept override {
        return com::guard([&]() -> HRESULT {
            RETURN_IF_FAILED(real_values::checked(angle));
            RETURN_IF_FAILED(all_finite({&p1, &p2}));
            return XrAxRotate3D(ref(), p1, p2, angle);
        });
    }
    STDMETHOD(Mirror)(VARIANT p1, VARIANT p2, IDispatch** mirrored) noexcept override {
        return com::guard([&]() -> HRESULT {
            RETURN_IF_FAILED(all_finite({&p1, &p2}));
            return XrAxMirror(ref(), self().application(), p1, p2, mirrored);
        });
    }
    STDMETHOD(Mirror3D)(VARIANT p1, VARIANT p2, VARIANT p3, IDispatch** mirrored) noexcept override {
        return com::guard([&]() -> HRESULT {
            RETURN_IF_FAILED(all_finite({&p1, &p2, &p3}));
            return XrAxMirror3D(ref(), self().application(), p1, p2, p3, mirrored);
        });
    }
    STDMETHOD(ScaleEntity)(VARIANT base, double factor) noexcept override {
        return com::guard([&]() -> HRESULT {
            RETURN_IF_FAILED(real_values::checked(factor));
            RETURN_IF_FAILED(real_values::checked(base));
            return XrAxScaleEntity(ref(), base, factor);
        });
    }
    STDMETHOD(TransformBy)(VARIANT matrix) noexcept override {
        return com::guard([&]() -> HRESULT {
            RETURN_IF_FAILED(real_values::checked(matrix));
            return XrAxTransformBy(ref(), matrix);
        });
    }
    STDMETHOD(Update)() noexcept override { return com::guard([&] { return XrAxUpdate(ref()); }); }
    STDMETHOD(GetBoundingBox)(VARIANT* minPoint, VARIANT* maxPoint) noexcept override {
        return com::guard([&] { return XrAxGetBoundingBox(ref(), minPoint, maxPoint); });
    }
    STDMETHOD(IntersectWith)(IDispatch* other, int option, VARIANT* points) noexcept override {
        return com::guard([&] { return XrAxIntersectWith(ref(), other, option, points); });
    }
    STDMETHOD(get_PlotStyleName)(BSTR* v) noexcept override {
        return com::guard([&] { return XrAxGetPlotStyleName(ref(), v); });
    }
    STDMETHOD(put_PlotStyleName)(BSTR v) noexcept override {
        return com::guard([&] { return XrAxPutPlotStyleName(ref(), v); });
    }
    STDMETHOD(get_Lineweight)(long* v) noexcept override {
        return com::guard([&] { return XrAxGetLineWeight(ref(), v); });
    }
    STDMETHOD(put_Lineweight)(long v) noexcept override {
        return com::guard([&] { return XrAxPutLineWeight(ref(), v); });
    }
    STDMETHOD(get_EntityTransparency)(BSTR* v) noexcept override {
        return com::guard([&] { return XrAxGetTransparency(ref(), v); });
    }
    STDMETHOD(put_EntityTransparency)(BSTR v) noexcept override {
        return com::guard([&] { return XrAxPutTransparency(ref(), v); });
    }
    STDMETHOD(get_Hyperlinks)(IDispatch** v) noexcept override {
        return com::guard([&] { return XrAxGetHyperlinks(ref(), self().application(), v); });
    }
    STDMETHOD(get_Material)(BSTR* v) noexcept override { return com::guard([&] { return XrAxGetMaterial(ref(), v); }); }
    STDMETHOD(put_Material)(BSTR v) noexcept override { return com::guard([&] { return XrAxPutMaterial(ref(), v); }); }
    STDMETHOD(get_EntityName)(BSTR* v) noexcept override {
        return com::guard([&] { return XrAxGetObjectName(ref(), v); });
    }
    STDMETHOD(get_EntityType)(long*) noexcept override { return com::guard([&] { return E_NOTIMPL; }); }
    STDMETHOD(get_color)(long* v) noexcept override { return com::guard([&] { return XrAxGetColor(ref(), v); }); }
    STDMETHOD(put_color)(long v) noexcept override { return com::guard([&] { return XrAxPutColor(ref(), v); }); }

protected:
    // Type information is loaded for the product's locale.
    entity_members() noexcept : com::dispatch_impl<Iface, Iid, Options>(xrrxProductLocale()) {}

private:
    // Runs real_values::checked over the variants in list order and returns the first failure
    // unchanged; an empty list answers S_OK. The pointers are dereferenced directly, so pass
    // addresses of existing variants, as the callers here do with their own parameters.
    static HRESULT all_finite(std::initializer_list<const VARIANT*> values) noexcept {
        for (const VARIANT* v : values) RETURN_IF_FAILED(real_values::checked(*v));
        return S_OK;
    }
    // static_cast makes no run-time check, so Derived must be the class that inherits from this
    // instantiation. Do not use it in this class's constructor, where the Derived part does not
    // exist yet.
    Derived& self() noexcept { return static_cast<Derived&>(*this); }
    // Fetched afresh for each call, so if Derived changes the reference it returns, the next call
    // follows without any update here.
    XrAxObjectRef& ref() noexcept { return self().object_ref(); }
};
