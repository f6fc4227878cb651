/*
 * Carries a material's binary blobs to and from the data block of a definition. Export fetches the
 * first blob, and the second if there is one, copies them into byte arrays and attaches the block
 * to the root at the end. Import validates the sizes against the arrays, copies the bytes out and
 * hands both blobs to the host in a single call. The second blob depends on the first in both
 * directions.
 */
#include "material_data_blocks.h"

#include <cstring>

#include "db/materials/XrDbMaterial.h"

namespace mxml {
namespace {

// Written with each exported block, and required on import before the second blob is taken.
constexpr long kBlockKind = 10;

// Owns the buffers the host hands out, so they are released on the throwing paths too. It must not
// be copied, or two objects would free the same pointers.
struct heap_block {
    void* data = nullptr;
    wchar_t* name = nullptr;
    ~heap_block() {
        xrHeapFree(data);
        xrHeapFree(name);
    }
};

// The size must be above 0, which both callers check first: a negative one would turn into a huge
// unsigned count.
com::unique_safearray byte_array(const void* data, long size) {
    com::unique_safearray array(SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(size)));
    if (!array) throw com::hr_error(E_OUTOFMEMORY);
    com::safearray_data<std::uint8_t> bytes(array.get());
    std::memcpy(bytes.data(), data, static_cast<size_t>(size));
    return array;
}

}  // namespace

void export_data_blocks(const XrDbMaterial& material, IXrDefinitionSerializer* serializer, IXrDefMaterial* root) {
    heap_block first;
    long first_size = 0;
    // Without a first blob there is nothing to carry, and the root is left untouched.
    if (xrdbGetMaterialBlob(&material, 0, &first.data, &first_size, &first.name) != Xr::eOk) return;
    com::com_ptr<IXrDefDataBlock> block;
    check<IXrDefMaterial>(root->get_dataBlock(block.put()));
    if (!block) block = make_record<IXrDefDataBlock>(serializer, L"DataBlock");
    auto name = com::make_bstr(first.name ? first.name : L"");
    check<IXrDefDataBlock>(block->put_name(name.get()));
    check<IXrDefDataBlock>(block->put_blockKind(kBlockKind));
    check<IXrDefDataBlock>(block->put_firstSize(first_size));
    // Throwing here, before the block is attached, keeps a newly made block off the root.
    if (first_size <= 0 || !first.data) throw com::hr_error(E_FAIL);
    check<IXrDefDataBlock>(block->put_firstData(byte_array(first.data, first_size).get()));

    heap_block second;
    long second_size = 0;
    if (xrdbGetMaterialBlob(&material, 1, &second.data, &second_size) == Xr::eOk) {
        check<IXrDefDataBlock>(block->put_secondSize(second_size));
        if (second_size < 1 || !second.data) throw com::hr_error(E_FAIL);
        check<IXrDefDataBlock>(block->put_secondData(byte_array(second.data, second_size).get()));
    }
    check<IXrDefMaterial>(root->putref_dataBlock(block.get()));
}

std::optional<std::vector<std::uint8_t>> block_bytes(SAFEARRAY* bytes, long size) {
    if (!bytes || SafeArrayGetDim(bytes) != 1 || size <= 0) return std::nullopt;
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetLBound(bytes, 1, &lower)) || FAILED(SafeArrayGetUBound(bytes, 1, &upper))) return std::nullopt;
    // Widened so that the subtraction cannot overflow. Bounds 0 and 9 hold 10 bytes: a size of 4
    // takes the first 4, a size of 12 is turned down.
    if (static_cast<long long>(upper) - lower + 1 < size) return std::nullopt;
    std::vector<std::uint8_t> out(static_cast<size_t>(size));
    com::safearray_data<std::uint8_t> data(bytes);
    std::memcpy(out.data(), data.data(), out.size());
    return out;
}

bool import_data_blocks(IXrDefMaterial* root, XrDbMaterial& material) {
    com::com_ptr<IXrDefDataBlock> block;
    check<IXrDefMaterial>(root->get_dataBlock(block.put()));
    if (!block) return true;

    com::unique_bstr name;
    check<IXrDefDataBlock>(block->get_name(name.put()));
    long first_size = 0;
    check<IXrDefDataBlock>(block->get_firstSize(&first_size));
    com::unique_safearray first_data;
    check<IXrDefDataBlock>(block->get_firstData(first_data.put()));
    if (first_size < 0) refuse("a data block's first size below 0");
    // A block lacking data, a name or a size counts as absent, which is a success and leaves the
    // material as it is.
    if (!first_data || com::bstr_view(name.get()).empty() || first_size == 0) return true;
    auto first = block_bytes(first_data.get(), first_size);
    if (!first) return true;

    long second_size = 0, kind = 0;
    check<IXrDefDataBlock>(block->get_secondSize(&second_size));
    check<IXrDefDataBlock>(block->get_blockKind(&kind));
    com::unique_safearray second_data;
    check<IXrDefDataBlock>(block->get_secondData(second_data.put()));
    std::optional<std::vector<std::uint8_t>> second;
    // A second blob of another kind, or with fewer bytes than its size claims, is dropped while
    // the first is still stored.
    if (second_data && second_size != 0 && kind == kBlockKind) second = block_bytes(second_data.get(), second_size);

    std::wstring block_name(com::bstr_view(name.get()));
    Xr::ErrorStatus es = second ? xrdbSetMaterialBlob(&material, first->data(), first_size, second->data(),
                                                      second_size, block_name.c_str())
                                : xrdbSetMaterialBlob(&material, first->data(), first_size, nullptr, 0,
                                                      block_name.c_str());
    return es == Xr::eOk;
}

}  // namespace mxml
