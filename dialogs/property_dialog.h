// The frame of the three pop-up property dialogs: IPropertyDialog (type information from the
// registered type library, version 1.0), IDispatch and the palette's IOPMPropertyDialog2, in
// that QueryInterface order. The dialogs keep no state between calls; each class only runs
// its DoModal.
#pragma once
#include "VodozEZI.h"
#include "com/dispatch.h"
#include "com/object.h"
#include "opm/XrOpmInterfaces.h"

inline constexpr com::dispatch_options kPropertyDialogDispatch{com::typelib_source::registration, false};

template <class Derived>
class property_dialog
    : public com::object<Derived, com::dispatch_impl<IPropertyDialog, &IID_IPropertyDialog, kPropertyDialogDispatch>,
                         IOPMPropertyDialog2> {
public:
    static const com::qi_entry interface_map[];
};

template <class Derived>
const com::qi_entry property_dialog<Derived>::interface_map[] = {
    com::entry<Derived, IPropertyDialog>(),
    com::entry<Derived, IPropertyDialog>(IID_IDispatch),
    com::entry<Derived, IOPMPropertyDialog2>(),
    {},
};
