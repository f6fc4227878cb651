// The registered-application table in drawing files: the names in order.
#include <memory>
#include <string>

#include "db/xdata/XrDbRegAppTable.h"
#include "xrdb_file_kinds.h"

namespace {

void writeRegApps(const XrDbObject& obj, XrDbFileWriter& out) {
    const auto& table = static_cast<const XrDbRegAppTable&>(obj);
    out.u32(static_cast<std::uint32_t>(table.names().size()));
    for (const std::wstring& name : table.names()) out.text(name);
}

XrDbObject* readRegApps(XrDbFileReader& in, std::vector<std::uint64_t>&) {
    std::uint32_t count;
    if (!in.u32(count) || count > in.left() / 4) return nullptr;
    std::unique_ptr<XrDbRegAppTable> table(new XrDbRegAppTable);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::wstring name;
        // A name twice is taken once by the table: not a table it wrote.
        if (!in.text(name) || table->add(name.c_str()) != Xr::eOk || table->names().size() != i + 1) return nullptr;
    }
    return table.release();
}

}  // namespace

extern const XrDbFileKind xrdbFileRegAppKind = {L"dbRegAppTable", &XrDbRegAppTable::desc, writeRegApps, readRegApps,
                                                nullptr};
