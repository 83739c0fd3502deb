#pragma once

#include "file_kind.h"
#include "result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glyphfeed {

// Whether the new content must be on disk before it replaces the old: yes for a file that must
// survive a power cut, no for one that only others watching it now read.
enum class Durability { Flushed, Unflushed };

// The step at which replacing a file failed.
enum class ReplaceStep {
    Inspect,          // what stands at the path (or where a link points) could not be learnt
    NotRegular,       // a folder, device, FIFO or socket stands there; it is left alone
    CreateTemporary,  // no new file could be made in the target's folder
    Write,            // writing, flushing or closing the new file failed
    Rename,           // the new file could not be put in place of the old
};

struct ReplaceFailure {
    ReplaceStep step;
    std::string path;   // the file replaced (a link's target), or its folder for CreateTemporary
    std::string named;  // the path as the caller named it, when a symbolic link led from it to `path`
    int error = 0;      // errno; 0 for NotRegular
    FileKind kind = FileKind::Regular;  // what stands at `path`, for NotRegular
};

// Writes `data` to a new file beside the target and only then renames it over the target, so the
// target holds either its old content or all of the new, never a part. Only a regular file is
// replaced, or made where nothing is; a symbolic link is followed, and its target is replaced in the
// target's own folder, so the link stays a link. The new file keeps the old one's permission bits,
// and its owner and group as far as this process may set them; a new file gets the bits the umask
// allows. On every failure, and when a signal ends the process meanwhile, the new file is removed
// and the target stays as it was.
Status<ReplaceFailure> replaceFile(const std::string& path, std::span<const std::uint8_t> data,
                                   Durability durability = Durability::Flushed);

// Removes the temporary files that replacing the file at `path` (a link's target) left behind when a
// run was killed: those of its name pattern in its folder that are regular files, older than a
// minute and locked by no living replacer. Returns their paths.
std::vector<std::string> removeStaleTemporaryFiles(const std::string& path);

}  // namespace glyphfeed
