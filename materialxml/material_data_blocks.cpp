#include "material_data_blocks.h"

#include <cstring>

#include "db/materials/XrDbMaterial.h"

namespace mxml {
namespace {

constexpr long kBlockKind = 10;

struct HeapBlock {
    void* data = nullptr;
    wchar_t* name = nullptr;
    ~HeapBlock() {
        xrHeapFree(data);
        xrHeapFree(name);
    }
};

com::unique_safearray byteArray(const void* data, long size) {
    com::unique_safearray array(SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(size)));
    if (!array) throw com::hr_error(E_OUTOFMEMORY);
    com::safearray_data<std::uint8_t> bytes(array.get());
    std::memcpy(bytes.data(), data, static_cast<size_t>(size));
    return array;
}

}  // namespace

void exportDataBlocks(const XrDbMaterial& material, IXrDefinitionSerializer* serializer, IXrDefMaterial* root) {
    HeapBlock first;
    long firstSize = 0;
    if (xrdbGetMaterialBlob(&material, 0, &first.data, &firstSize, &first.name) != Xr::eOk) return;
    com::com_ptr<IXrDefDataBlock> block;
    check<IXrDefMaterial>(root->get_dataBlock(block.put()));
    if (!block) block = makeRecord<IXrDefDataBlock>(serializer, L"DataBlock");
    auto name = com::make_bstr(first.name ? first.name : L"");
    check<IXrDefDataBlock>(block->put_name(name.get()));
    check<IXrDefDataBlock>(block->put_blockKind(kBlockKind));
    check<IXrDefDataBlock>(block->put_firstSize(firstSize));
    if (firstSize <= 0 || !first.data) throw com::hr_error(E_FAIL);
    check<IXrDefDataBlock>(block->put_firstData(byteArray(first.data, firstSize).get()));

    HeapBlock second;
    long secondSize = 0;
    if (xrdbGetMaterialBlob(&material, 1, &second.data, &secondSize) == Xr::eOk) {
        check<IXrDefDataBlock>(block->put_secondSize(secondSize));
        if (secondSize < 1 || !second.data) throw com::hr_error(E_FAIL);
        check<IXrDefDataBlock>(block->put_secondData(byteArray(second.data, secondSize).get()));
    }
    check<IXrDefMaterial>(root->putref_dataBlock(block.get()));
}

std::optional<std::vector<std::uint8_t>> blockBytes(SAFEARRAY* bytes, long size) {
    if (!bytes || SafeArrayGetDim(bytes) != 1 || size <= 0) return std::nullopt;
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetLBound(bytes, 1, &lower)) || FAILED(SafeArrayGetUBound(bytes, 1, &upper))) return std::nullopt;
    if (static_cast<long long>(upper) - lower + 1 < size) return std::nullopt;
    std::vector<std::uint8_t> out(static_cast<size_t>(size));
    com::safearray_data<std::uint8_t> data(bytes);
    std::memcpy(out.data(), data.data(), out.size());
    return out;
}

bool importDataBlocks(IXrDefMaterial* root, XrDbMaterial& material) {
    com::com_ptr<IXrDefDataBlock> block;
    check<IXrDefMaterial>(root->get_dataBlock(block.put()));
    if (!block) return true;

    com::unique_bstr name;
    check<IXrDefDataBlock>(block->get_name(name.put()));
    long firstSize = 0;
    check<IXrDefDataBlock>(block->get_firstSize(&firstSize));
    com::unique_safearray firstData;
    check<IXrDefDataBlock>(block->get_firstData(firstData.put()));
    if (firstSize < 0) refuse("a data block's first size below 0");
    if (!firstData || com::bstr_view(name.get()).empty() || firstSize == 0) return true;
    auto first = blockBytes(firstData.get(), firstSize);
    if (!first) return true;

    long secondSize = 0, kind = 0;
    check<IXrDefDataBlock>(block->get_secondSize(&secondSize));
    check<IXrDefDataBlock>(block->get_blockKind(&kind));
    com::unique_safearray secondData;
    check<IXrDefDataBlock>(block->get_secondData(secondData.put()));
    std::optional<std::vector<std::uint8_t>> second;
    if (secondData && secondSize != 0 && kind == kBlockKind) second = blockBytes(secondData.get(), secondSize);

    std::wstring blockName(com::bstr_view(name.get()));
    Xr::ErrorStatus es = second ? xrdbSetMaterialBlob(&material, first->data(), firstSize, second->data(),
                                                      secondSize, blockName.c_str())
                                : xrdbSetMaterialBlob(&material, first->data(), firstSize, nullptr, 0,
                                                      blockName.c_str());
    return es == Xr::eOk;
}

}  // namespace mxml
