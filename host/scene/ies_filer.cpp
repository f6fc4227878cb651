/*
 * Moves an IES file from disk into a record and from the record into web data. Reading takes the
 * bytes, has them parsed into a fresh record, and replaces the caller's record only when all of
 * that succeeded. Two flags steer the order of calls: created admits a read, and loaded admits a
 * conversion.
 */
#include "IESFiler.h"

#include "PhotoWebIES.h"
#include "file_paths.h"
#include "ies_parse.h"
#include "scene_boundary.h"

namespace {

// Far above any real web or tilt file; a larger file is not read into memory.
constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;

void release(IES& rec) {
    // The flag is saved around the reset, since assigning a fresh IES would clear it and the next
    // iesRead would refuse the record.
    bool created = rec.created;
    rec = IES();
    rec.created = created;
}

}  // namespace

bool IESFiler::iesCreate(IES& rec) noexcept {
    release(rec);
    rec.created = true;
    return true;
}

int IESFiler::iesRead(const wchar_t* path, IES& rec) noexcept {
    if (!rec.created) return 0;
    // Emptying comes before the path is looked at, so each later failure leaves no data of an
    // earlier file behind.
    release(rec);
    if (!path || !*path) return 0;
    return xrscene::guarded(0, [&] {
        std::wstring file(path);
        std::string bytes;
        if (!xrscene::readFileBytes(file, bytes, kMaxFileBytes)) return 0;
        // A tilt file named in the IES file lies beside it, unless the name is absolute.
        auto loadTilt = [&](const std::string& name, std::string& tiltBytes) {
            std::wstring wide = xrscene::widenLatin1(name);
            // For "C:\webs\a.ies" naming "t.tlt" this gives "C:\webs\t.tlt".
            std::wstring tiltPath = xrscene::isAbsolutePath(wide) ? wide : xrscene::joinPath(xrscene::folderOf(file), wide);
            return xrscene::readFileBytes(tiltPath, tiltBytes, kMaxFileBytes);
        };
        // Parsing fills a local record, so a file that fails halfway leaves nothing in rec.
        IES read;
        if (!ies::parseFile(bytes, loadTilt, read)) return 0;
        read.created = true;
        read.loaded = true;
        rec = std::move(read);
        return 1;
    });
}

bool IESFiler::iesConvert(IES& rec, LtPhotoWebData& web, bool fromFile, const wchar_t* path,
                          const wchar_t* streamName) noexcept {
    if (!rec.loaded) return false;
    auto* ies = dynamic_cast<PhotoWebIES*>(&web);
    if (!ies) return false;
    return xrscene::guarded(false, [&] {
        ies->assign(rec, !fromFile, fromFile ? path : streamName);
        return true;
    });
}

void IESFiler::iesDestroy(IES& rec) noexcept { release(rec); }
