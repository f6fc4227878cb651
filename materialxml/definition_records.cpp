#include "definition_records.h"

namespace mxml {

com::com_ptr<IXrDefinitionSerializer> makeSerializer() {
    com::com_ptr<IXrDefinitionSerializer> serializer;
    com::throw_if_failed(CoCreateInstance(CLSID_DefinitionSerializer, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IXrDefinitionSerializer, serializer.put_void()));
    return serializer;
}

}  // namespace mxml
